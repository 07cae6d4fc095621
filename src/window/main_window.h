#pragma once

// The main window: the tabs "Kryteria", "Tabele" and "Ustawienia". Every
// element carries its event key as object name. Each change goes at once into
// the settings record and document; the file is written only after closing.

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "app/settings_file.h"
#include "window/bindings.h"
#include "window/dialogs.h"
#include "window/pane.h"
#include "league/league.h"

class QButtonGroup;
class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLineEdit;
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
  // file, its pane lines appended in one block.
  void UruchomPrzebieg();
  QTabWidget* Zakladki() const { return zakladki_; }

 protected:
  void dragEnterEvent(QDragEnterEvent* zdarzenie) override;
  void dropEvent(QDropEvent* zdarzenie) override;

 private:
  QWidget* ZbudujKryteria();
  QWidget* ZbudujTabele();
  QWidget* ZbudujUstawienia();
  QGroupBox* ZbudujPunktacje();
  QGroupBox* ZbudujKodowanie();

  // A check box standing for the integer flag bound to `k.element`; a value
  // other than 0 shows it checked and is stored as 1 from the start.
  QCheckBox* PoleWyboru(const Kontrolka& k);
  void UstawKodowanie(std::string_view nazwa);

  app::StanUstawien& stan_;
  Dialogi& dialogi_;
  league::Liga liga_;
  app::Zlecenie zlecenie_;  // the path field and the excluded-teams field
  QTabWidget* zakladki_ = nullptr;
  QLineEdit* plik_ = nullptr;
  QLineEdit* inny_kod_ = nullptr;
  Okienko* okienko_ = nullptr;
};

// Writes the settings document after the window has closed; a failed save is
// reported and the program still ends.
void ZapiszPoZamknieciu(app::StanUstawien& stan, Dialogi& dialogi);

// The address that "pomoc" opens: the installed manual, else the one in the
// source tree.
QUrl AdresPodrecznika();
// The home page that "strona www" opens, a value of the build.
QUrl AdresStronyDomowej();

}  // namespace punktomat::window
