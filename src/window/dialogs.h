#pragma once

// Everything the window asks of the desktop outside itself: message boxes, the
// file dialogs, the print dialog and the web browser. Behind an interface so that tests can answer
// in advance instead of blocking on a modal dialog.

#include <QString>
#include <QUrl>

class QPrinter;
class QWidget;

namespace punktomat::window {

class OrderDialog;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A warning the user has to acknowledge.
  virtual void warning(QWidget* parent, const QString& text) = 0;
  // The chosen CSV file, or an empty text when the user cancelled.
  virtual QString choose_csv_file(QWidget* parent, const QString& directory) = 0;
  // False when no program could open the address.
  virtual bool open_address(const QUrl& address) = 0;
  // The file to save to, or an empty text when the user cancelled.
  virtual QString choose_file_to_save(QWidget* parent, const QString& title, const QString& proposed_value,
                                      const QString& filter) = 0;
  // The system print dialog set up on `drukarka`; false when cancelled.
  virtual bool choose_printer(QWidget* parent, QPrinter& printer) = 0;
  // Shows the order dialog; false when cancelled.
  virtual bool determine_order(OrderDialog& window) = 0;
};

// The real dialogs of Qt and the desktop.
class QtDialogs : public Dialogs {
 public:
  void warning(QWidget* parent, const QString& text) override;
  QString choose_csv_file(QWidget* parent, const QString& directory) override;
  bool open_address(const QUrl& address) override;
  QString choose_file_to_save(QWidget* parent, const QString& title, const QString& proposed_value,
                              const QString& filter) override;
  bool choose_printer(QWidget* parent, QPrinter& printer) override;
  bool determine_order(OrderDialog& window) override;
};

}  // namespace punktomat::window
