#include "platform/qt/gui_app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "platform/posix/host/diagnostics.h"
#include "platform/posix/process/signals.h"
#include "platform/qt/qt_driver.h"
#include "platform/run/automation_contract.h"
#include "platform/run/run_end.h"

namespace morven::platform {
namespace {

int g_argc = 1;
char g_default_name[] = "morvrun";
char* g_argv[2] = {g_default_name, nullptr};
QApplication* g_app = nullptr;

// The toolkit's own texts (file dialogs, the edit fields' context menus) in German,
// whatever the host's language: the programs come from German Windows, whose dialogs
// spoke German. Qt's German translations come from Debian's qt6-translations-l10n; a
// host without them keeps the toolkit's English, with a note.
void LoadGermanTexts() {
  auto* translator = new QTranslator(g_app);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (translator->load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_", folder)) {
    QCoreApplication::installTranslator(translator);
    return;
  }
  Diagnose("the toolkit's German texts (qtbase_de.qm in %s) are missing; its dialogs speak English",
           folder.toLocal8Bit().constData());
}

}  // namespace

void SetToolkitArguments(int argc, char** argv) {
  if (argc > 0 && argv[0] != nullptr) g_argv[0] = argv[0];
}

void EnsureGuiApplication() {
  if (g_app != nullptr) return;
  if (IsHeadless()) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Without a display the toolkit's notes (no runtime directory, window operations
    // the offscreen platform lacks) tell nobody anything.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
  }
  // Never destroyed: the process ends through EndProcess, without unwinding.
  g_app = new QApplication(g_argc, g_argv);
  if (!IsHeadless()) LoadGermanTexts();
  // A host signal wakes every wait of the toolkit, nested loops of modal boxes and
  // dialogs included, and ends the run there.
  if (int fd = EndSignalWakeFd(); fd >= 0) {
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, g_app);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
      DrainEndSignalWake();
      EndRunIfSignalled();
    });
  }
}

bool GuiApplicationExists() { return g_app != nullptr; }

void WatchReadable(int fd) {
  EnsureGuiApplication();
  // The notifier only wakes the event loop; the owner of the descriptor reads it when
  // the runtime next looks at its messages.
  new QSocketNotifier(fd, QSocketNotifier::Read, g_app);
}

void ProcessHostEvents() {
  if (g_app != nullptr) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForHostEvents(int32_t milliseconds) {
  EnsureGuiApplication();
  if (milliseconds == 0) {
    ProcessHostEvents();
    return;
  }
  QTimer timer;
  timer.setSingleShot(true);
  if (milliseconds > 0) timer.start(milliseconds);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace morven::platform
