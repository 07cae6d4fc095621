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

constexpr int kRolaKryterium = Qt::UserRole;

league::Criterion KryteriumPozycji(const QListWidgetItem* pozycja) {
  return static_cast<league::Criterion>(pozycja->data(kRolaKryterium).toInt());
}

}  // namespace


OknoKolejnosci::OknoKolejnosci(const Ustawienia& u, QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("-OKNO_KOLEJNOSCI-"));
  setWindowTitle(QStringLiteral("Kolejność kryteriów"));
  auto* uklad = new QVBoxLayout(this);

  auto* opis = new QLabel(QStringLiteral(
      "Przeciągnij kryterium na jego miejsce albo użyj przycisków obok. Kryteria nad "
      "„mecze bezpośrednie” działają razem z podstawowym kryterium, zanim powstanie minitabelka; "
      "te pod nim rozstrzygają, co minitabelka zostawi. Działają tylko zaznaczone."));
  opis->setWordWrap(true);
  uklad->addWidget(opis);

  auto* wiersz = new QHBoxLayout;
  lista_ = new QListWidget;
  lista_->setObjectName(QStringLiteral("-KOLEJNOSC_LISTA-"));
  lista_->setDragDropMode(QAbstractItemView::InternalMove);
  lista_->setDefaultDropAction(Qt::MoveAction);
  lista_->setSelectionMode(QAbstractItemView::SingleSelection);
  wiersz->addWidget(lista_, 1);

  auto* przyciski = new QVBoxLayout;
  const auto przycisk = [&](const QString& tekst, const QString& nazwa, auto dzialanie) {
    auto* p = new QPushButton(tekst);
    p->setObjectName(nazwa);
    connect(p, &QPushButton::clicked, this, dzialanie);
    przyciski->addWidget(p);
  };
  przycisk(QStringLiteral("W &górę"), QStringLiteral("-KOLEJNOSC_W_GORE-"), [this] { Przesun(-1); });
  przycisk(QStringLiteral("W &dół"), QStringLiteral("-KOLEJNOSC_W_DOL-"), [this] { Przesun(1); });
  przycisk(QStringLiteral("&Stała kolejność"), QStringLiteral("-KOLEJNOSC_STALA-"), [this] { PrzywrocStala(); });
  przyciski->addStretch();
  wiersz->addLayout(przyciski);
  uklad->addLayout(wiersz);

  auto* opis_mini = new QLabel(QStringLiteral(
      "Kolejność porównań w minitabelce po punktach (które z nich działają, zaznacz w ramkach "
      "„Minitabelka dla 2 drużyn” i „Minitabelka dla 3+ drużyn”):"));
  opis_mini->setWordWrap(true);
  uklad->addWidget(opis_mini);
  auto* wiersz_mini = new QHBoxLayout;
  head_to_head_list_ = new QListWidget;
  head_to_head_list_->setObjectName(QStringLiteral("-KOLEJNOSC_MINITABELI_LISTA-"));
  head_to_head_list_->setDragDropMode(QAbstractItemView::InternalMove);
  head_to_head_list_->setDefaultDropAction(Qt::MoveAction);
  head_to_head_list_->setSelectionMode(QAbstractItemView::SingleSelection);
  wiersz_mini->addWidget(head_to_head_list_, 1);
  auto* przyciski_mini = new QVBoxLayout;
  const auto przycisk_mini = [&](const QString& tekst, const QString& nazwa, auto dzialanie) {
    auto* p = new QPushButton(tekst);
    p->setObjectName(nazwa);
    connect(p, &QPushButton::clicked, this, dzialanie);
    przyciski_mini->addWidget(p);
  };
  przycisk_mini(QStringLiteral("W górę"), QStringLiteral("-KOLEJNOSC_MINITABELI_W_GORE-"),
                [this] { move_head_to_head(-1); });
  przycisk_mini(QStringLiteral("W dół"), QStringLiteral("-KOLEJNOSC_MINITABELI_W_DOL-"),
                [this] { move_head_to_head(1); });
  przyciski_mini->addStretch();
  wiersz_mini->addLayout(przyciski_mini);
  uklad->addLayout(wiersz_mini);

  auto* decyzja = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(decyzja, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(decyzja, &QDialogButtonBox::rejected, this, &QDialog::reject);
  uklad->addWidget(decyzja);

  Wypelnij(u.kolejnosc_kryteriow.full(), u);
  lista_->setCurrentRow(0);
  lista_->setMinimumHeight(lista_->sizeHintForRow(0) * (lista_->count() + 1));
  fill_head_to_head(u.head_to_head_order.full());
  head_to_head_list_->setCurrentRow(0);
  head_to_head_list_->setMaximumHeight(head_to_head_list_->sizeHintForRow(0) * (head_to_head_list_->count() + 1));
}

void OknoKolejnosci::fill_head_to_head(const league::HeadToHeadFullOrder& order) {
  head_to_head_list_->clear();
  for (league::Criterion c : order) {
    auto* item = new QListWidgetItem(Q(league::row(c).window_label), head_to_head_list_);
    item->setData(kRolaKryterium, static_cast<int>(c));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
  }
}

std::vector<league::Criterion> OknoKolejnosci::head_to_head_order() const {
  std::vector<league::Criterion> order;
  for (int i = 0; i < head_to_head_list_->count(); ++i) {
    order.push_back(KryteriumPozycji(head_to_head_list_->item(i)));
  }
  return order;
}

void OknoKolejnosci::move_head_to_head(int offset) {
  const int from = head_to_head_list_->currentRow();
  const int to = from + offset;
  if (from < 0 || to < 0 || to >= head_to_head_list_->count()) {
    return;
  }
  head_to_head_list_->insertItem(to, head_to_head_list_->takeItem(from));
  head_to_head_list_->setCurrentRow(to);
}

void OknoKolejnosci::Wypelnij(const league::FullOrder& kolejnosc, const Ustawienia& u) {
  lista_->clear();
  for (league::Criterion k : kolejnosc) {
    auto* pozycja = new QListWidgetItem(Q(league::row(k).window_label), lista_);
    pozycja->setData(kRolaKryterium, static_cast<int>(k));
    pozycja->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    pozycja->setCheckState(u.*league::row(k).on != 0 ? Qt::Checked : Qt::Unchecked);
  }
}

std::vector<league::Criterion> OknoKolejnosci::Kolejnosc() const {
  std::vector<league::Criterion> wynik;
  for (int i = 0; i < lista_->count(); ++i) {
    wynik.push_back(KryteriumPozycji(lista_->item(i)));
  }
  return wynik;
}

bool OknoKolejnosci::Wlaczone(league::Criterion k) const {
  for (int i = 0; i < lista_->count(); ++i) {
    if (KryteriumPozycji(lista_->item(i)) == k) {
      return lista_->item(i)->checkState() == Qt::Checked;
    }
  }
  return false;
}

void OknoKolejnosci::Przesun(int o) {
  const int z = lista_->currentRow();
  const int na = z + o;
  if (z < 0 || na < 0 || na >= lista_->count()) {
    return;
  }
  lista_->insertItem(na, lista_->takeItem(z));
  lista_->setCurrentRow(na);
}

void OknoKolejnosci::PrzywrocStala() {
  std::vector<QListWidgetItem*> pozycje;
  while (lista_->count() > 0) {
    pozycje.push_back(lista_->takeItem(0));
  }
  std::sort(pozycje.begin(), pozycje.end(),
            [](const QListWidgetItem* a, const QListWidgetItem* b) { return KryteriumPozycji(a) < KryteriumPozycji(b); });
  for (QListWidgetItem* p : pozycje) {
    lista_->addItem(p);
  }
  lista_->setCurrentRow(0);
  fill_head_to_head(league::kHeadToHeadOrder);
  head_to_head_list_->setCurrentRow(0);
}

}  // namespace punktomat::window
