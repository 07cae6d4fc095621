#pragma once

// "Kolejność…": the criteria that follow the primary one as a list the user
// reorders (drag, or the two buttons), each with its switch, like the
// "Kolejne kryteria" frame. Nothing changes in the settings until accepted.

#include <QDialog>
#include <vector>

#include "league/criteria.h"

class QListWidget;

namespace punktomat::window {

class OknoKolejnosci : public QDialog {
  Q_OBJECT

 public:
  OknoKolejnosci(const Ustawienia& u, QWidget* rodzic = nullptr);

  // All twelve criteria as the list shows them now.
  std::vector<league::Criterion> Kolejnosc() const;
  bool Wlaczone(league::Criterion k) const;
  QListWidget* Lista() const { return lista_; }
  // Moves the selected criterion one place up (-1) or down (+1).
  void Przesun(int o);
  // Back to the fixed order; the switches stay.
  void PrzywrocStala();

 private:
  void Wypelnij(const league::FullOrder& kolejnosc, const Ustawienia& u);

  QListWidget* lista_ = nullptr;
};

}  // namespace punktomat::window
