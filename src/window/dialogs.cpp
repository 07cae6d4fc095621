#include "window/dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace punktomat::window {

void DialogiQt::Ostrzezenie(QWidget* rodzic, const QString& tekst) {
  QMessageBox::warning(rodzic, QStringLiteral("Punktomat"), tekst);
}

QString DialogiQt::WybierzPlikCsv(QWidget* rodzic, const QString& katalog) {
  return QFileDialog::getOpenFileName(rodzic, QStringLiteral("Wybierz plik"), katalog,
                                      QStringLiteral("pliki CSV (*.csv)"));
}

bool DialogiQt::OtworzAdres(const QUrl& adres) { return QDesktopServices::openUrl(adres); }

}  // namespace punktomat::window
