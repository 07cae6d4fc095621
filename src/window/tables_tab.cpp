// The "Tabele" tab: the file, the tables wanted, the files to write, the
// button and the pane.

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>
#include <utility>

#include "window/layout.h"
#include "window/main_window.h"

namespace punktomat::window {

using namespace punktomat::app;

QWidget* MainWindow::build_tables() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("-TAB2-"));
  auto* layout = new QVBoxLayout(page);

  {
    auto* frame = make_frame(QStringLiteral("Tabela krzyżowa"));
    auto* row = make_row();
    row->addWidget(label(QStringLiteral("wybierz plik"), 15, Qt::AlignRight));
    file_ = new QLineEdit;
    file_->setObjectName(QStringLiteral("-WYBOR_PLIKU_CSV-"));
    file_->setMinimumWidth(characters_width(file_, 30));
    // A dropped file goes to the window, which takes only .csv files.
    file_->setAcceptDrops(false);
    row->addWidget(file_, 1);
    auto* search = new QPushButton(QStringLiteral("Szukaj"));
    search->setObjectName(QStringLiteral("Szukaj"));
    row->addWidget(search);
    make_column(frame)->addLayout(row);
    layout->addWidget(frame);

    connect(file_, &QLineEdit::textChanged, this, [this](const QString& text) {
      job_ = Job::for_file(utf8(path_from_field(text)), std::move(job_.excluded));
    });
    connect(search, &QPushButton::clicked, this, &MainWindow::choose_file);
  }

  for (const auto& [title, fields] : {std::pair{QStringLiteral("Preferowana tabela"), std::span<const Control>(kPreferredTables)},
                                    std::pair{QStringLiteral("Zapisz rezultat do pliku w podfolderze Tabele"),
                                              std::span<const Control>(kSaveToFile)}}) {
    auto* frame = make_frame(title);
    for (const Control& k : fields) {
      make_column(frame)->addWidget(choice_field(k));
    }
    layout->addWidget(frame);
  }

  {
    // What the page, PDF, printout and image are headed with; empty: the
    // league's name. A row, not a frame: the tab fits 1024x600 without scrolling.
    const SettingDescriptor& description = element_setting(kCompetitionTitle.element);
    auto* row = make_row();
    row->addWidget(label(q(kCompetitionTitle.label), 15, Qt::AlignRight));
    auto* field = new QLineEdit(q(description.text(state_.record)));
    field->setObjectName(q(kCompetitionTitle.element));
    field->setPlaceholderText(QStringLiteral("nazwa ligi (z nazwy pliku)"));
    field->setToolTip(QStringLiteral("Tytuł tabel na stronie WWW, w PDF, na wydruku i obrazie"));
    row->addWidget(field, 1);
    layout->addLayout(row);
    connect(field, &QLineEdit::textChanged, this,
            [this, &description](const QString& text) { set_text(state_, description.key, utf8(text)); });
  }

  {
    auto* row = make_row();
    create_ = new QPushButton(QStringLiteral("T&wórz Tabelę"));  // Alt+W
    create_->setObjectName(QStringLiteral("-TWORZ-TABELE-"));
    create_->setDefault(true);
    row->addStretch();
    row->addWidget(create_);
    row->addStretch();
    layout->addLayout(row);
    connect(create_, &QPushButton::clicked, this, &MainWindow::start_run);
    // The button is drawn as the default, so Enter in the path field presses it.
    connect(file_, &QLineEdit::returnPressed, create_, &QPushButton::click);
  }

  {
    auto* row = make_row();
    row->addStretch();
    using Action = void (MainWindow::*)();
    const std::pair<const char*, std::pair<QString, Action>> buttons[] = {
        {"-KOPIUJ_TABELE-", {QStringLiteral("Kopiuj tabelę"), &MainWindow::copy_tables}},
        {"-DRUKUJ-", {QStringLiteral("Drukuj…"), &MainWindow::print}},
        {"-ZAPISZ_PDF-", {QStringLiteral("Zapisz PDF…"), &MainWindow::save_tables_pdf}},
        {"-ZAPISZ_OBRAZ-", {QStringLiteral("Zapisz obraz…"), &MainWindow::save_table_image}},
    };
    for (const auto& [key, description] : buttons) {
      auto* button = new QPushButton(description.first);
      button->setObjectName(QLatin1String(key));
      button->setEnabled(false);
      button->setAutoDefault(false);
      row->addWidget(button);
      connect(button, &QPushButton::clicked, this, description.second);
      publishing_.push_back(button);
    }
    row->addStretch();
    layout->addLayout(row);
  }

  pane_widget_ = new Pane;
  layout->addWidget(pane_widget_, 1);
  return page;
}

}  // namespace punktomat::window
