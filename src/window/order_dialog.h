#pragma once

// "Kolejność…": the criteria that follow the primary one as a list the user
// reorders (drag, or the two buttons), each with its switch, like the
// "Kolejne kryteria" frame, and below it the order inside the mini-table.
// Nothing changes in the settings until accepted.

#include <QDialog>
#include <vector>

#include "league/criteria.h"

class QListWidget;

namespace punktomat::window {

class OrderDialog : public QDialog {
  Q_OBJECT

 public:
  OrderDialog(const Settings& u, QWidget* parent = nullptr);

  // All twelve criteria as the list shows them now.
  std::vector<league::Criterion> order() const;
  bool enabled(league::Criterion k) const;
  QListWidget* list() const { return list_; }
  // Moves the selected criterion one place up (-1) or down (+1).
  void move(int o);
  // Back to the fixed order, of both lists; the switches stay.
  void restore_constant();

  // The second list: the mini-table's compared values (`kolejnosc_minitabeli`),
  // switched on for each size of tie in the criteria tab, so without boxes here.
  std::vector<league::Criterion> head_to_head_order() const;
  QListWidget* head_to_head_list() const { return head_to_head_list_; }
  void move_head_to_head(int offset);

 private:
  void fill(const league::FullOrder& order, const Settings& u);
  void fill_head_to_head(const league::HeadToHeadFullOrder& order);

  QListWidget* list_ = nullptr;
  QListWidget* head_to_head_list_ = nullptr;
};

}  // namespace punktomat::window
