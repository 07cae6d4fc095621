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

inline QString q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string utf8(const QString& text) { return text.toStdString(); }
inline std::filesystem::path utf8_path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

int characters_width(const QWidget* w, int count);
void button_width(QRadioButton* r, int characters);
void field_width(QLineEdit* p, int characters);
// Never narrower than its own text: a proportional font may need more.
QLabel* label(const QString& text, int characters = 0, Qt::Alignment alignment = Qt::AlignLeft);
// A titled frame holding a column.
QGroupBox* make_frame(const QString& title);
QVBoxLayout* make_column(QGroupBox* frame);
QHBoxLayout* make_row();

}  // namespace punktomat::window
