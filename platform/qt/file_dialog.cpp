// The file dialogs a person answers: Qt's own (non-native) dialogs.
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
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

// The one file dialog that is open, if any.
QPointer<QFileDialog> g_open_dialog;

}  // namespace

void OpenFileDialog(FileDialogKind kind, std::string_view title_utf8, std::string_view filter,
                    std::string_view initial_host_path, std::function<void(std::optional<std::string>)> done) {
  EnsureGuiApplication();
  auto* dialog =
      new QFileDialog(nullptr, QString::fromUtf8(title_utf8.data(), static_cast<qsizetype>(title_utf8.size())));
  // The initial name shows in the name field, in its folder, whether the file exists
  // or not (a new file to save, as a rule); a folder is where the dialog starts.
  QFileInfo initial(QString::fromUtf8(initial_host_path.data(), static_cast<qsizetype>(initial_host_path.size())));
  if (!initial.filePath().isEmpty()) {
    dialog->setDirectory(initial.isDir() ? initial.absoluteFilePath() : initial.absolutePath());
    if (!initial.isDir()) dialog->selectFile(initial.fileName());
  }
  // Qt's own dialogs look the same on every desktop; the runtime's loop runs meanwhile.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  switch (kind) {
    case FileDialogKind::Open:
      dialog->setFileMode(QFileDialog::ExistingFile);
      dialog->setNameFilter(QtFilter(filter));
      break;
    case FileDialogKind::Save:
      dialog->setFileMode(QFileDialog::AnyFile);
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      dialog->setNameFilter(QtFilter(filter));
      break;
    case FileDialogKind::Folder:
      dialog->setFileMode(QFileDialog::Directory);
      dialog->setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  g_open_dialog = dialog;
  QObject::connect(dialog, &QFileDialog::finished, [dialog, done = std::move(done)](int accepted) {
    QStringList files = dialog->selectedFiles();
    if (g_open_dialog == dialog) g_open_dialog = nullptr;
    if (accepted == QDialog::Accepted && !files.isEmpty() && !files.front().isEmpty())
      done(files.front().toStdString());
    else done(std::nullopt);
  });
  dialog->open();
}

void CancelFileDialog() {
  if (g_open_dialog != nullptr) g_open_dialog->reject();
}

}  // namespace morven::platform
