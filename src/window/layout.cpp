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

int characters_width(const QWidget* w, int count) { return w->fontMetrics().averageCharWidth() * count; }

void button_width(QRadioButton* r, int characters) {
  const QStyle* s = r->style();
  const int pointer_value = s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, r) +
                       s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, r);
  r->setMinimumWidth(std::max(pointer_value + characters_width(r, characters), r->sizeHint().width()));
}

void field_width(QLineEdit* p, int characters) {
  // The frame and the text margins come on top of the characters.
  p->setFixedWidth(characters_width(p, std::max(characters, 2)) + 12);
}

QLabel* label(const QString& text, int characters, Qt::Alignment alignment) {
  auto* l = new QLabel(text);
  l->setAlignment(alignment | Qt::AlignVCenter);
  if (characters > 0) {
    l->setFixedWidth(std::max(characters_width(l, characters), l->fontMetrics().horizontalAdvance(text)));
  }
  return l;
}

QGroupBox* make_frame(const QString& title) {
  auto* r = new QGroupBox(title);
  auto* column = new QVBoxLayout(r);
  column->setSpacing(2);
  return r;
}

QVBoxLayout* make_column(QGroupBox* frame) { return static_cast<QVBoxLayout*>(frame->layout()); }

QHBoxLayout* make_row() {
  auto* w = new QHBoxLayout;
  w->setSpacing(6);
  return w;
}

}  // namespace punktomat::window
