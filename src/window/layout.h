#pragma once

// Small layout helpers shared by the tabs. Sizes are given in characters; the
// average character width of the widget's own font turns them into pixels.

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace punktomat::window {

inline QString Q(std::string_view tekst) {
  return QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size()));
}
inline std::string Utf8(const QString& tekst) { return tekst.toStdString(); }
inline std::filesystem::path SciezkaUtf8(const std::string& tekst) {
  return std::filesystem::path(std::u8string(tekst.begin(), tekst.end()));
}

int Znaki(const QWidget* w, int ile);
void SzerokoscPrzycisku(QRadioButton* r, int znaki);
void SzerokoscPola(QLineEdit* p, int znaki);
// Never narrower than its own text: a proportional font may need more.
QLabel* Etykieta(const QString& tekst, int znaki = 0, Qt::Alignment wyrownanie = Qt::AlignLeft);
// A titled frame holding a column.
QGroupBox* Ramka(const QString& tytul);
QVBoxLayout* Kolumna(QGroupBox* ramka);
QHBoxLayout* Wiersz();

}  // namespace punktomat::window
