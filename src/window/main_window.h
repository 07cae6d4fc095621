#pragma once

// The main window: the tabs "Kryteria", "Tabele" and "Ustawienia". Every
// element carries its event key as object name. Each change goes at once into
// the settings record and document; the file is written only after closing.

#include <QSettings>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/presets.h"
#include "app/run.h"
#include "app/settings_file.h"
#include "window/bindings.h"
#include "window/dialogs.h"
#include "window/pane.h"
#include "league/league.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace punktomat::window {

class OknoGlowne : public QWidget {
  Q_OBJECT

 public:
  // What a press of "Twórz Tabelę" would run: the path and excluded-teams fields.
  const app::Zlecenie& BiezaceZlecenie() const { return zlecenie_; }
  OknoGlowne(app::StanUstawien& stan, Dialogi& dialogi, QWidget* rodzic = nullptr);

  // What "Twórz Tabelę" does: a run when the chosen path names an existing
  // file, its pane lines appended in one block; else one pane line saying
  // what is wrong with the path. Entries that were ignored get a line each.
  void UruchomPrzebieg();
  QTabWidget* Zakladki() const { return zakladki_; }

  // The buttons under "Twórz Tabelę", for the tables of the last successful run.
  // Kopiuj: the standard table (else the first) as HTML and aligned text.
  void KopiujTabele();
  void Drukuj();
  void ZapiszPdfTabel();
  void ZapiszObrazTabeli();

 protected:
  void dragEnterEvent(QDragEnterEvent* zdarzenie) override;
  void dropEvent(QDropEvent* zdarzenie) override;

 private:
  QWidget* ZbudujKryteria();
  QWidget* ZbudujTabele();
  QWidget* ZbudujUstawienia();
  QGroupBox* ZbudujPunktacje();
  QGroupBox* ZbudujKodowanie();
  // "Regulamin:" with the note under it; choosing a preset sets the controls.
  QWidget* ZbudujRegulamin();
  // Shows the record's scoring and criteria in the controls of "Kryteria".
  void OdswiezKryteria();
  // Back to "własne ustawienia" once the controls no longer match the preset.
  void SprawdzRegulamin();
  // "Kolejność…": the order dialog, its answer into the record and the frame.
  void UstalKolejnosc();
  // The line under "Kolejne kryteria" naming the switched-on criteria in order.
  void PokazKolejnosc();

  // A check box standing for the integer flag bound to `k.element`; a value
  // other than 0 shows it checked and is stored as 1 from the start.
  QCheckBox* PoleWyboru(const Kontrolka& k);
  void UstawKodowanie(std::string_view nazwa);
  // Greys out the controls that have no effect under the current choices.
  void UstawZaleznosci();
  // Marks the excluded-teams and draw-limit fields when they hold an entry
  // that is not used.
  void OznaczWpisy();
  bool WykluczeniPoprawni() const;
  bool LimitPoprawny() const;
  void WybierzPlik();
  // The page of the last run's tables, all of them or only the main one.
  QString StronaTabel(bool tylko_glowna) const;
  QString ProponowanaSciezka(const QString& rozszerzenie) const;
  // What both save buttons do: the save dialog, then `zapisz`, a warning if it fails.
  void ZapiszTabeleJako(const QString& tytul, const QString& rozszerzenie, const QString& filtr,
                        const std::function<bool(const QString&, QString&)>& zapisz);

  app::StanUstawien& stan_;
  Dialogi& dialogi_;
  league::Liga liga_;
  output::TableSet tabele_;  // of the last run that built its tables
  std::vector<QPushButton*> publikacja_;       // enabled once tabele_ holds a run's tables
  app::Zlecenie zlecenie_;  // the path field and the excluded-teams field
  QTabWidget* zakladki_ = nullptr;
  QLineEdit* plik_ = nullptr;
  QLineEdit* inny_kod_ = nullptr;
  QLineEdit* wykluczeni_ = nullptr;
  QLineEdit* limit_ = nullptr;
  QPushButton* tworz_ = nullptr;
  std::vector<QWidget*> zalezne_od_bezposrednich_;
  std::vector<app::Regulamin> regulaminy_;
  QComboBox* regulamin_ = nullptr;
  QLabel* uwagi_regulaminu_ = nullptr;
  QWidget* strona_kryteriow_ = nullptr;
  QLabel* kolejnosc_ = nullptr;
  Okienko* okienko_ = nullptr;
};

// The path that the path field's text means: outer spaces dropped, one pair
// of enclosing quotes removed, a file:// address turned into its local path.
// " \"/x/liga.csv\" " -> "/x/liga.csv", "file:///x/a%20b.csv" -> "/x/a b.csv".
QString SciezkaZPola(const QString& tekst);

// The window's own state kept between runs of the program (last folder,
// geometry), in the user's configuration folder, apart from punktomat.ini.
std::unique_ptr<QSettings> StanOkna();

// Writes the settings document after the window has closed; a failed save is
// reported and the program still ends.
void ZapiszPoZamknieciu(app::StanUstawien& stan, Dialogi& dialogi);

// The address that "pomoc" opens: the manual installed with the window program
// in `katalog_programu` (/usr/libexec/punktomat -> /usr/share/doc/punktomat/podrecznik.html),
// else the one where this build installs it, else the copy beside the program in
// a build folder; empty when there is none.
QUrl AdresPodrecznika(const QString& katalog_programu);
QUrl AdresPodrecznika();
// What "pomoc" says when there is no manual: where it should be.
QString BrakPodrecznika(const QString& katalog_programu);
// The home page that "strona www" opens, a value of the build; empty when
// the build has none.
QUrl AdresStronyDomowej();
// What "strona www" says when the build has no home page.
QString BrakStronyDomowej();
// The author or the contact as the frame "Informacje" shows it: the build's
// value, or, when the build has none, who sets it rather than a made-up one.
// "Jan Kowalski" -> "Jan Kowalski"; "" -> "nie podano (ustala wydawca pakietu)".
QString WartoscInformacji(std::string_view wartosc);

}  // namespace punktomat::window
