#include "window/layout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace punktomat::window {

int Znaki(const QWidget* w, int ile) { return w->fontMetrics().averageCharWidth() * ile; }

void SzerokoscPrzycisku(QRadioButton* r, int znaki) {
  const QStyle* s = r->style();
  const int wskaznik = s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, r) +
                       s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, r);
  r->setMinimumWidth(std::max(wskaznik + Znaki(r, znaki), r->sizeHint().width()));
}

void SzerokoscPola(QLineEdit* p, int znaki) {
  // The frame and the text margins come on top of the characters.
  p->setFixedWidth(Znaki(p, std::max(znaki, 2)) + 12);
}

QLabel* Etykieta(const QString& tekst, int znaki, Qt::Alignment wyrownanie) {
  auto* l = new QLabel(tekst);
  l->setAlignment(wyrownanie | Qt::AlignVCenter);
  if (znaki > 0) {
    l->setFixedWidth(std::max(Znaki(l, znaki), l->fontMetrics().horizontalAdvance(tekst)));
  }
  return l;
}

QGroupBox* Ramka(const QString& tytul) {
  auto* r = new QGroupBox(tytul);
  auto* kolumna = new QVBoxLayout(r);
  kolumna->setSpacing(2);
  return r;
}

QVBoxLayout* Kolumna(QGroupBox* ramka) { return static_cast<QVBoxLayout*>(ramka->layout()); }

QHBoxLayout* Wiersz() {
  auto* w = new QHBoxLayout;
  w->setSpacing(6);
  return w;
}

}  // namespace punktomat::window
