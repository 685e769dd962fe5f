// The file dialogs a person answers: Qt's own (non-native) dialogs.
#include <QFileDialog>
#include <QStringList>

#include "platform/codepage.h"
#include "platform/qt/gui_app.h"
#include "platform/qt/qt_driver.h"

namespace morven::platform {
namespace {

// "Text (*.mvc)|*.MVC|All (*.*)|*.*" -> Qt's "Text (*.mvc) (*.MVC *.mvc);;All (*.*) (*.*)".
// Patterns are offered in both letter cases: the host's file names are case-sensitive.
QString QtFilter(std::string_view windows_filter) {
  QStringList parts = QString::fromStdString(Cp1252ToUtf8(windows_filter)).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      patterns << p.trimmed();
      if (p.trimmed().toLower() != p.trimmed()) patterns << p.trimmed().toLower();
    }
    filters << parts[i] + " (" + patterns.join(' ') + ")";
  }
  return filters.join(";;");
}


}  // namespace

std::optional<std::string> AskFile(FileDialogKind kind, std::string_view title_utf8, std::string_view filter,
                                   std::string_view initial_host_path) {
  EnsureGuiApplication();
  QString title = QString::fromUtf8(title_utf8.data(), static_cast<qsizetype>(title_utf8.size()));
  QString initial = QString::fromUtf8(initial_host_path.data(), static_cast<qsizetype>(initial_host_path.size()));
  // Qt's own dialogs look the same on every desktop, and their modal loop is Qt's.
  const auto options = QFileDialog::DontUseNativeDialog;
  QString chosen;
  switch (kind) {
    case FileDialogKind::Open:
      chosen = QFileDialog::getOpenFileName(nullptr, title, initial, QtFilter(filter), nullptr, options);
      break;
    case FileDialogKind::Save:
      chosen = QFileDialog::getSaveFileName(nullptr, title, initial, QtFilter(filter), nullptr, options);
      break;
    case FileDialogKind::Folder:
      chosen = QFileDialog::getExistingDirectory(nullptr, title, initial, options | QFileDialog::ShowDirsOnly);
      break;
  }
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

}  // namespace morven::platform
