// The "Kryteria" tab: the scoring system, the primary criterion, the further
// criteria and the two mini-table frames.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <span>

#include "text/collation.h"
#include "text/integer_text.h"
#include "window/layout.h"
#include "window/main_window.h"
#include "window/order_dialog.h"

namespace punktomat::window {

using namespace punktomat::app;

QGroupBox* MainWindow::build_scoring() {
  const SettingDescriptor& points = key_setting("punkty_za_zwyciestwo");
  const SettingDescriptor& draw_limit = element_setting(kDrawLimit);
  std::array<const SettingDescriptor*, kScoringRadios.size()> flags{};
  for (std::size_t i = 0; i < kScoringRadios.size(); ++i) {
    if (kScoringRadios[i].has_flag) {
      flags[i] = &element_setting(kScoringRadios[i].element);
    }
  }

  auto* frame = make_frame(QStringLiteral("Sytem punktacji"));
  auto* group = new QButtonGroup(frame);

  // The last system flag in layout order that is not 0 wins; without one the
  // points per win pick the plain system.
  std::size_t chosen = points.number(state_.record) == 3 ? 0 : 1;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] != nullptr && flags[i]->number(state_.record) != 0) {
      chosen = i;
    }
  }

  const std::array<int, 3> rows = {2, 4, 4};
  std::size_t i = 0;
  for (int w : rows) {
    auto* row = make_row();
    for (int k = 0; k < w; ++k, ++i) {
      const ScoringRadio& p = kScoringRadios[i];
      auto* radio = new QRadioButton(q(p.label));
      radio->setObjectName(q(p.element));
      button_width(radio, i + 1 == kScoringRadios.size() ? 13 : 10);
      radio->setChecked(i == chosen);
      group->addButton(radio);
      row->addWidget(radio);
      // All nine values, the flags in the order the file holds them.
      connect(radio, &QRadioButton::clicked, this, [this, &p, &points, flags, own = flags[i]] {
        set_number(state_, points.key, p.points_per_win);
        for (const SettingDescriptor& o : settings_table()) {
          if (std::find(flags.begin(), flags.end(), &o) != flags.end()) {
            set_number(state_, o.key, &o == own ? 1 : 0);
          }
        }
      });
    }
    if (i == kScoringRadios.size()) {
      limit_ = new QLineEdit(QString::number(draw_limit.number(state_.record)));
      limit_->setObjectName(q(kDrawLimit));
      field_width(limit_, 2);
      row->addWidget(limit_);
      connect(limit_, &QLineEdit::textChanged, this, [this, &draw_limit](const QString& text) {
        // Anything that is not a whole integer text leaves the last accepted limit.
        if (const auto value = text::parse_integer_text(utf8(text))) {
          set_number(state_, draw_limit.key, *value);
        }
        mark_entries();
      });
    }
    row->addStretch();
    make_column(frame)->addLayout(row);
  }
  return frame;
}

QWidget* MainWindow::build_criteria() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("-TAB1-"));
  criteria_page_ = page;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(build_preset());
  layout->addWidget(build_scoring());

  {
    auto* frame = make_frame(QStringLiteral("Podstawowe kryterium"));
    auto* group = new QButtonGroup(frame);
    std::array<const SettingDescriptor*, kPrimaryRadios.size()> descriptions{};
    std::size_t chosen = descriptions.size();
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
      descriptions[i] = &element_setting(kPrimaryRadios[i].element);
      if (descriptions[i]->number(state_.record) != 0) {
        chosen = i;
      }
    }
    auto* row = make_row();
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
      auto* radio = new QRadioButton(q(kPrimaryRadios[i].label));
      radio->setObjectName(q(kPrimaryRadios[i].element));
      button_width(radio, 12);
      radio->setChecked(i == chosen);
      group->addButton(radio);
      row->addWidget(radio);
      connect(radio, &QRadioButton::clicked, this, [this, descriptions, i] {
        for (std::size_t j = 0; j < descriptions.size(); ++j) {
          set_number(state_, descriptions[j]->key, j == i ? 1 : 0);
        }
      });
    }
    row->addStretch();
    make_column(frame)->addLayout(row);
    layout->addWidget(frame);
  }

  {
    auto* frame = make_frame(QStringLiteral("Kolejne kryteria"));
    auto* header = make_row();
    order_ = new QLabel;
    order_->setObjectName(QStringLiteral("-KOLEJNOSC_OPIS-"));
    order_->setWordWrap(true);
    header->addWidget(order_, 1);
    auto* button = new QPushButton(QStringLiteral("K&olejność…"));
    button->setObjectName(QStringLiteral("-KOLEJNOSC-"));
    button->setToolTip(QStringLiteral("Ustal, w jakiej kolejności działają kolejne kryteria"));
    connect(button, &QPushButton::clicked, this, &MainWindow::determine_order);
    header->addWidget(button, 0, Qt::AlignTop);
    make_column(frame)->addLayout(header);
    make_column(frame)->addWidget(choice_field(criterion_control(kHeadToHeadBox)));
    for (const Control& k : kHeadToHeadOptions) {
      make_column(frame)->addWidget(choice_field(k));
    }
    for (const CriterionBox& b : kCriterionBoxes) {
      make_column(frame)->addWidget(choice_field(criterion_control(b)));
    }
    layout->addWidget(frame);
  }

  {
    auto* row = make_row();
    auto head_to_head_small_table = [&](const QString& title, std::span<const CriterionBox> fields) {
      auto* frame = make_frame(title);
      for (const CriterionBox& b : fields) {
        make_column(frame)->addWidget(choice_field(criterion_control(b)));
      }
      row->addWidget(frame);
      dependent_on_head_to_head_.push_back(frame);
    };
    head_to_head_small_table(QStringLiteral("Minitabelka dla 2 drużyn"), kHeadToHead2);
    head_to_head_small_table(QStringLiteral("Minitabelka dla 3+ drużyn"), kHeadToHead3);
    layout->addLayout(row);
  }
  layout->addStretch();
  // Any control changed by hand may leave the preset behind.
  for (auto* button : page->findChildren<QCheckBox*>()) {
    connect(button, &QAbstractButton::clicked, this, &MainWindow::check_preset);
    connect(button, &QAbstractButton::clicked, this, &MainWindow::show_order);
  }
  for (auto* button : page->findChildren<QRadioButton*>()) {
    connect(button, &QAbstractButton::clicked, this, &MainWindow::check_preset);
  }
  show_order();
  connect(limit_, &QLineEdit::textChanged, this, &MainWindow::check_preset);
  return page;
}

namespace {

// The presets as the list shows them: the Polish competitions (kraj = Polska)
// first, each group in the Polish order of the names.
void sort_presets_for_list(std::vector<Preset>& presets) {
  const auto polish = [](const Preset& r) {
    return r.document.fetch(kPresetSection, "kraj").value_or(std::string()) == "Polska";
  };
  text::PolishOrder order;
  std::stable_sort(presets.begin(), presets.end(), [&](const Preset& a, const Preset& b) {
    if (polish(a) != polish(b)) {
      return polish(a);
    }
    return order.compare(a.name, b.name) < 0;
  });
}

}  // namespace

QWidget* MainWindow::build_preset() {
  presets_ = load_presets(find_presets_directory());
  sort_presets_for_list(presets_);
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = make_row();
  row->addWidget(new QLabel(QStringLiteral("Regulamin:")));
  preset_ = new QComboBox;
  preset_->setObjectName(QStringLiteral("-REGULAMIN-"));
  preset_->addItem(QStringLiteral("własne ustawienia"), QString());
  int current = 0;
  for (const Preset& r : presets_) {
    preset_->addItem(q(r.name), q(r.id));
    if (r.id == state_.record.preset && agrees_with_preset(r, state_.record)) {
      current = preset_->count() - 1;
    }
  }
  preset_->setCurrentIndex(current);
  row->addWidget(preset_, 1);
  column->addLayout(row);
  preset_notes_ = new QLabel;
  preset_notes_->setObjectName(QStringLiteral("-UWAGI_REGULAMINU-"));
  preset_notes_->setWordWrap(true);
  column->addWidget(preset_notes_);
  const auto show_notes = [this](int index) {
    const Preset* r = index > 0 ? &presets_[static_cast<std::size_t>(index - 1)] : nullptr;
    preset_notes_->setText(r != nullptr ? q(r->notes) : QString());
    preset_notes_->setVisible(r != nullptr);
  };
  show_notes(current);
  connect(preset_, &QComboBox::activated, this, [this, show_notes](int index) {
    show_notes(index);
    if (index <= 0) {
      set_text(state_, "regulamin", "");
      return;
    }
    const Preset& r = presets_[static_cast<std::size_t>(index - 1)];
    Settings pattern_text = state_.record;
    apply_preset(r, pattern_text);
    for (const SettingDescriptor& o : settings_table()) {
      if (o.section != kSettingsSections[0] && o.section != kSettingsSections[1]) {
        continue;
      }
      if (o.number != nullptr) {
        set_number(state_, o.key, o.number(pattern_text));
      } else {
        set_text(state_, o.key, o.text(pattern_text));
      }
    }
    refresh_criteria();
  });
  return box;
}

void MainWindow::refresh_criteria() {
  for (auto* field : criteria_page_->findChildren<QCheckBox*>()) {
    if (const SettingDescriptor* o = element_descriptor(utf8(field->objectName())); o != nullptr && o->number != nullptr) {
      const QSignalBlocker quiet(field);
      field->setChecked(o->number(state_.record) != 0);
    }
  }
  for (const Control& k : kPrimaryRadios) {
    if (auto* radio = criteria_page_->findChild<QRadioButton*>(q(k.element))) {
      radio->setChecked(element_setting(k.element).number(state_.record) != 0);
    }
  }
  // The same choice of scoring button as when the tab is built.
  std::size_t chosen = key_setting("punkty_za_zwyciestwo").number(state_.record) == 3 ? 0 : 1;
  for (std::size_t i = 0; i < kScoringRadios.size(); ++i) {
    if (kScoringRadios[i].has_flag && element_setting(kScoringRadios[i].element).number(state_.record) != 0) {
      chosen = i;
    }
  }
  if (auto* radio = criteria_page_->findChild<QRadioButton*>(q(kScoringRadios[chosen].element))) {
    radio->setChecked(true);
  }
  {
    const QSignalBlocker quiet(limit_);
    limit_->setText(QString::number(element_setting(kDrawLimit).number(state_.record)));
  }
  set_dependencies();
  show_order();
}

void MainWindow::determine_order() {
  OrderDialog window(state_.record, this);
  if (!dialogs_.determine_order(window)) {
    return;
  }
  for (std::size_t i = 0; i < league::kOrderableCount; ++i) {
    const auto c = static_cast<league::Criterion>(i);
    set_number(state_, league::switch_setting(c).key, window.enabled(c) ? 1 : 0);
  }
  // An unchanged order keeps the stored list as it was written.
  const league::FullOrder& full = state_.record.criteria_order.full();
  if (window.order() != std::vector<league::Criterion>(full.begin(), full.end())) {
    set_text(state_, "kolejnosc_kryteriow", league::criteria_list_text(window.order()));
  }
  const league::HeadToHeadFullOrder& mini = state_.record.head_to_head_order.full();
  const std::vector<league::Criterion> chosen_mini = window.head_to_head_order();
  if (chosen_mini != std::vector<league::Criterion>(mini.begin(), mini.end())) {
    league::HeadToHeadFullOrder full_mini{};
    std::copy(chosen_mini.begin(), chosen_mini.end(), full_mini.begin());
    set_text(state_, "kolejnosc_minitabeli", league::head_to_head_list_text(full_mini));
  }
  refresh_criteria();
  check_preset();
}

void MainWindow::show_order() {
  QStringList names;
  const std::vector<league::Criterion> applied = league::applied_criteria(state_.record);
  for (league::Criterion c : applied) {
    names << q(league::row(c).window_label);
  }
  // What counts is the order the switched-on criteria act in: a switched-off
  // one moved elsewhere changes nothing.
  std::vector<league::Criterion> fixed_applied;
  for (std::size_t i = 0; i < league::kOrderableCount; ++i) {
    const auto c = static_cast<league::Criterion>(i);
    if (enabled(state_.record.*league::row(c).on)) {
      fixed_applied.push_back(c);
    }
  }
  const bool constant = applied == fixed_applied;
  order_->setText((constant ? QStringLiteral("Kolejność stała: ") : QStringLiteral("Kolejność własna: ")) +
                      (names.isEmpty() ? QStringLiteral("żadne kryterium") : names.join(QStringLiteral(", "))));
}

void MainWindow::check_preset() {
  const int index = preset_->currentIndex();
  if (index > 0 && !agrees_with_preset(presets_[static_cast<std::size_t>(index - 1)], state_.record)) {
    preset_->setCurrentIndex(0);
    preset_notes_->setVisible(false);
    set_text(state_, "regulamin", "");
  }
}

}  // namespace punktomat::window
