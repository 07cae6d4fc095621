#include "window/order_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "window/bindings.h"
#include "window/layout.h"

namespace punktomat::window {

namespace {

constexpr int kCriterionRole = Qt::UserRole;

league::Criterion position_criterion(const QListWidgetItem* position) {
  return static_cast<league::Criterion>(position->data(kCriterionRole).toInt());
}

}  // namespace


OrderDialog::OrderDialog(const Settings& u, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("-OKNO_KOLEJNOSCI-"));
  setWindowTitle(QStringLiteral("Kolejność kryteriów"));
  auto* layout = new QVBoxLayout(this);

  auto* description = new QLabel(QStringLiteral(
      "Przeciągnij kryterium na jego miejsce albo użyj przycisków obok. Kryteria nad "
      "„mecze bezpośrednie” działają razem z podstawowym kryterium, zanim powstanie minitabelka; "
      "te pod nim rozstrzygają, co minitabelka zostawi. Działają tylko zaznaczone."));
  description->setWordWrap(true);
  layout->addWidget(description);

  auto* row = new QHBoxLayout;
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("-KOLEJNOSC_LISTA-"));
  list_->setDragDropMode(QAbstractItemView::InternalMove);
  list_->setDefaultDropAction(Qt::MoveAction);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  row->addWidget(list_, 1);

  auto* buttons = new QVBoxLayout;
  const auto button = [&](const QString& text, const QString& name, auto action) {
    auto* p = new QPushButton(text);
    p->setObjectName(name);
    connect(p, &QPushButton::clicked, this, action);
    buttons->addWidget(p);
  };
  button(QStringLiteral("W &górę"), QStringLiteral("-KOLEJNOSC_W_GORE-"), [this] { move(-1); });
  button(QStringLiteral("W &dół"), QStringLiteral("-KOLEJNOSC_W_DOL-"), [this] { move(1); });
  button(QStringLiteral("&Stała kolejność"), QStringLiteral("-KOLEJNOSC_STALA-"), [this] { restore_constant(); });
  buttons->addStretch();
  row->addLayout(buttons);
  layout->addLayout(row);

  auto* head_to_head_hint = new QLabel(QStringLiteral(
      "Kolejność porównań w minitabelce po punktach (które z nich działają, zaznacz w ramkach "
      "„Minitabelka dla 2 drużyn” i „Minitabelka dla 3+ drużyn”):"));
  head_to_head_hint->setWordWrap(true);
  layout->addWidget(head_to_head_hint);
  auto* head_to_head_row = new QHBoxLayout;
  head_to_head_list_ = new QListWidget;
  head_to_head_list_->setObjectName(QStringLiteral("-KOLEJNOSC_MINITABELI_LISTA-"));
  head_to_head_list_->setDragDropMode(QAbstractItemView::InternalMove);
  head_to_head_list_->setDefaultDropAction(Qt::MoveAction);
  head_to_head_list_->setSelectionMode(QAbstractItemView::SingleSelection);
  head_to_head_row->addWidget(head_to_head_list_, 1);
  auto* head_to_head_buttons = new QVBoxLayout;
  const auto head_to_head_button = [&](const QString& text, const QString& name, auto action) {
    auto* p = new QPushButton(text);
    p->setObjectName(name);
    connect(p, &QPushButton::clicked, this, action);
    head_to_head_buttons->addWidget(p);
  };
  head_to_head_button(QStringLiteral("W górę"), QStringLiteral("-KOLEJNOSC_MINITABELI_W_GORE-"),
                [this] { move_head_to_head(-1); });
  head_to_head_button(QStringLiteral("W dół"), QStringLiteral("-KOLEJNOSC_MINITABELI_W_DOL-"),
                [this] { move_head_to_head(1); });
  head_to_head_buttons->addStretch();
  head_to_head_row->addLayout(head_to_head_buttons);
  layout->addLayout(head_to_head_row);

  auto* decision = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(decision, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(decision, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(decision);

  fill(u.criteria_order.full(), u);
  list_->setCurrentRow(0);
  list_->setMinimumHeight(list_->sizeHintForRow(0) * (list_->count() + 1));
  fill_head_to_head(u.head_to_head_order.full());
  head_to_head_list_->setCurrentRow(0);
  head_to_head_list_->setMaximumHeight(head_to_head_list_->sizeHintForRow(0) * (head_to_head_list_->count() + 1));
}

void OrderDialog::fill_head_to_head(const league::HeadToHeadFullOrder& order) {
  head_to_head_list_->clear();
  for (league::Criterion c : order) {
    auto* item = new QListWidgetItem(q(league::row(c).window_label), head_to_head_list_);
    item->setData(kCriterionRole, static_cast<int>(c));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
  }
}

std::vector<league::Criterion> OrderDialog::head_to_head_order() const {
  std::vector<league::Criterion> order;
  for (int i = 0; i < head_to_head_list_->count(); ++i) {
    order.push_back(position_criterion(head_to_head_list_->item(i)));
  }
  return order;
}

void OrderDialog::move_head_to_head(int offset) {
  const int from = head_to_head_list_->currentRow();
  const int to = from + offset;
  if (from < 0 || to < 0 || to >= head_to_head_list_->count()) {
    return;
  }
  head_to_head_list_->insertItem(to, head_to_head_list_->takeItem(from));
  head_to_head_list_->setCurrentRow(to);
}

void OrderDialog::fill(const league::FullOrder& order, const Settings& u) {
  list_->clear();
  for (league::Criterion k : order) {
    auto* position = new QListWidgetItem(q(league::row(k).window_label), list_);
    position->setData(kCriterionRole, static_cast<int>(k));
    position->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    position->setCheckState(u.*league::row(k).on != 0 ? Qt::Checked : Qt::Unchecked);
  }
}

std::vector<league::Criterion> OrderDialog::order() const {
  std::vector<league::Criterion> result;
  for (int i = 0; i < list_->count(); ++i) {
    result.push_back(position_criterion(list_->item(i)));
  }
  return result;
}

bool OrderDialog::enabled(league::Criterion k) const {
  for (int i = 0; i < list_->count(); ++i) {
    if (position_criterion(list_->item(i)) == k) {
      return list_->item(i)->checkState() == Qt::Checked;
    }
  }
  return false;
}

void OrderDialog::move(int o) {
  const int z = list_->currentRow();
  const int on = z + o;
  if (z < 0 || on < 0 || on >= list_->count()) {
    return;
  }
  list_->insertItem(on, list_->takeItem(z));
  list_->setCurrentRow(on);
}

void OrderDialog::restore_constant() {
  std::vector<QListWidgetItem*> positions;
  while (list_->count() > 0) {
    positions.push_back(list_->takeItem(0));
  }
  std::sort(positions.begin(), positions.end(),
            [](const QListWidgetItem* a, const QListWidgetItem* b) { return position_criterion(a) < position_criterion(b); });
  for (QListWidgetItem* p : positions) {
    list_->addItem(p);
  }
  list_->setCurrentRow(0);
  fill_head_to_head(league::kHeadToHeadOrder);
  head_to_head_list_->setCurrentRow(0);
}

}  // namespace punktomat::window
