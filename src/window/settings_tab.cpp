// The "Ustawienia" tab: the excluded teams, the cross-table file's notation
// and encoding, and the information frame.

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/build_info.h"
#include "window/layout.h"
#include "window/main_window.h"

namespace punktomat::window {

using namespace punktomat::app;

namespace {

struct Encoding {
  const char* label;
  const char* name;
};

constexpr std::array<std::array<Encoding, 4>, 2> kEuropeanEncodings = {{
    {{{"Unicode (UTF-8)", "utf-8-sig"},
      {"Windows-1250", "windows-1250"},
      {"Mac OS CE", "mac_latin2"},
      {"ISO-8859-2", "iso-8859-2"}}},
    {{{"Windows-1251", "windows-1251"},
      {"Windows-1252", "windows-1252"},
      {"Windows-1257", "windows-1257"},
      {"ISO-8859-1", "iso-8859-1"}}},
}};

}  // namespace

QGroupBox* MainWindow::build_encoding() {
  auto* frame = make_frame(QStringLiteral("Plik z tabelą krzyżową"));
  auto* k = make_column(frame);

  // Rows 1 to 3: right-aligned texts in a column of their own, fields beside them.
  {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    int r = 0;
    for (const Control& t : kTextFields) {
      const SettingDescriptor& description = element_setting(t.element);
      auto* field = new QLineEdit(q(description.text(state_.record)));
      field->setObjectName(q(t.element));
      field_width(field, 4);
      grid->addWidget(label(q(t.label), 0, Qt::AlignRight), r, 0);
      grid->addWidget(field, r, 1);
      // Stored exactly as typed: a space or an empty text is a valid choice.
      connect(field, &QLineEdit::textChanged, this,
              [this, &description](const QString& text) { set_text(state_, description.key, utf8(text)); });
      ++r;
    }
    grid->setColumnStretch(2, 1);
    k->addLayout(grid);
  }

  for (const Control& field : kFileLayout) {
    k->addWidget(choice_field(field));
  }
  k->addWidget(label(QStringLiteral("Kodowanie znaków"), 0, Qt::AlignRight), 0, Qt::AlignLeft);

  const std::string& encoding = state_.record.character_encoding;
  auto* group = new QButtonGroup(frame);
  bool known = false;
  auto encoding_radio = [&](const char* label, const char* name) {
    auto* radio = new QRadioButton(q(label));
    radio->setObjectName(QStringLiteral("KOD-") + QString::fromLatin1(name));
    button_width(radio, 12);
    if (encoding == name) {
      radio->setChecked(true);
      known = true;
    }
    group->addButton(radio);
    const std::string_view n = name;
    connect(radio, &QRadioButton::clicked, this, [this, n] { set_encoding(n); });
    return radio;
  };

  // Rows 7 to 10 in a grid, so that the radios of the rows line up in columns.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  const std::array<const char*, 3> row_names = {"polskie", "europejskie", "amerykańskie"};
  for (std::size_t w = 0; w < row_names.size(); ++w) {
    grid->addWidget(label(q(row_names[w]), 12, Qt::AlignRight), static_cast<int>(w), 0);
  }
  for (std::size_t w = 0; w < kEuropeanEncodings.size(); ++w) {
    int column = 1;
    for (const Encoding& code : kEuropeanEncodings[w]) {
      grid->addWidget(encoding_radio(code.label, code.name), static_cast<int>(w), column++);
    }
  }

  grid->addWidget(encoding_radio("ASCII", "ascii"), 2, 1);
  auto* others = new QRadioButton(QStringLiteral("inne"));
  others->setObjectName(QStringLiteral("-INNY-KOD-"));
  group->addButton(others);
  other_code_ = new QLineEdit;
  other_code_->setObjectName(QStringLiteral("-INNY_KOD-WARTOSC-"));
  field_width(other_code_, 16);
  if (!known) {
    others->setChecked(true);
    other_code_->setText(q(encoding));
  }
  // Typing alone changes nothing: the text counts when "inne" is clicked.
  connect(others, &QRadioButton::clicked, this, [this] {
    std::string name = utf8(other_code_->text());
    std::replace(name.begin(), name.end(), ' ', '-');
    set_encoding(name);
  });
  auto* row_other = make_row();
  row_other->addWidget(others);
  row_other->addWidget(other_code_);
  row_other->addStretch();
  grid->addLayout(row_other, 2, 2, 1, 3);

  grid->addWidget(choice_field(kOutputEncoding), 3, 1, 1, 4);
  grid->setColumnStretch(5, 1);
  k->addLayout(grid);
  return frame;
}

QWidget* MainWindow::build_settings() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("-TAB3-"));
  auto* layout = new QVBoxLayout(page);

  {
    auto* frame = make_frame(QStringLiteral("Drużyny przesunięte na ostatnie miejsca"));
    auto* row = make_row();
    row->addWidget(label(QStringLiteral("(np. 5,18)"), 0, Qt::AlignRight));
    excluded_ = new QLineEdit;
    excluded_->setObjectName(QStringLiteral("-WYKLUCZENI-"));
    field_width(excluded_, 10);
    row->addWidget(excluded_);
    row->addStretch();
    make_column(frame)->addLayout(row);
    layout->addWidget(frame);
    connect(excluded_, &QLineEdit::textChanged, this, [this](const QString& text) {
      job_.excluded = parse_excluded(utf8(text));
      mark_entries();
    });
  }

  layout->addWidget(build_encoding());

  {
    auto* frame = make_frame(QStringLiteral("Informacje"));
    auto* k = make_column(frame);
    for (const QString& text : {QStringLiteral("autor: ") + information_value(author),
                                 QStringLiteral("kontakt: ") + information_value(contact),
                                 QStringLiteral("wersja: ") + q(version), QStringLiteral("data: ") + q(release_date)}) {
      k->addWidget(label(text, 0, Qt::AlignRight), 0, Qt::AlignLeft);
    }
    auto* help = new QPushButton(QStringLiteral("pomoc"));
    help->setObjectName(QStringLiteral("-URL_POMOC-"));
    auto* web_page = new QPushButton(QStringLiteral("strona www"));
    web_page->setObjectName(QStringLiteral("-URL_STRONA-"));
    for (QPushButton* p : {help, web_page}) {
      auto* row = make_row();
      row->addWidget(p);
      row->addStretch();
      k->addLayout(row);
    }
    layout->addWidget(frame);

    auto open_file = [this](const QUrl& address) {
      if (!dialogs_.open_address(address)) {
        dialogs_.warning(this, browser_not_started(address, browser_system()));
      }
    };
    connect(help, &QPushButton::clicked, this, [this, open_file] {
      const QString directory = QCoreApplication::applicationDirPath();
      const QUrl address = manual_address(directory);
      if (address.isEmpty()) {
        dialogs_.warning(this, no_manual(directory));
      } else {
        open_file(address);
      }
    });
    connect(web_page, &QPushButton::clicked, this, [this, open_file] {
      const QUrl address = home_page_address();
      if (address.isEmpty()) {
        dialogs_.warning(this, no_home_page());
      } else {
        open_file(address);
      }
    });
  }
  layout->addStretch();
  return page;
}

}  // namespace punktomat::window
