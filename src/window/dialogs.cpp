#include "window/dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "window/order_dialog.h"

namespace punktomat::window {

void QtDialogs::warning(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, QStringLiteral("Punktomat"), text);
}

QString QtDialogs::choose_csv_file(QWidget* parent, const QString& directory) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Wybierz plik"), directory,
                                      QStringLiteral("pliki CSV (*.csv)"));
}

bool QtDialogs::open_address(const QUrl& address) { return QDesktopServices::openUrl(address); }

QString QtDialogs::choose_file_to_save(QWidget* parent, const QString& title, const QString& proposed_value,
                                       const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, proposed_value, filter);
}

bool QtDialogs::choose_printer(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Drukuj tabele"));
  return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::determine_order(OrderDialog& window) { return window.exec() == QDialog::Accepted; }

}  // namespace punktomat::window
