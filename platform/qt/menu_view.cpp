// Menus as the toolkit shows them: QMenuBar and QMenu built from the menu data of
// platform/user/dialogs/menu.h. "&" marks the mnemonic in both, so item texts pass as they are.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/qt_driver.h"
#include "platform/user/dialogs/menu.h"

namespace morven::platform {
namespace {

// A menu that holds itself is shown this deep and no deeper.
constexpr int kDeepest = 32;

template <typename Target>
void FillItems(Target& target, uint32_t menu, const std::function<void(uint32_t)>& choose, int depth) {
  for (const MenuItem& item : MenuItems(menu)) {
    if ((item.flags & kMfSeparator) != 0) {
      target.addSeparator();
      continue;
    }
    bool enabled = (item.flags & (kMfGrayed | kMfDisabled)) == 0;
    if ((item.flags & kMfPopup) != 0) {
      QMenu* sub = target.addMenu(ToQt(item.text));
      sub->setEnabled(enabled);
      // Filled as it opens, so items a program appended since the bar was drawn show,
      // as they do on Windows.
      uint32_t submenu = item.submenu;
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, submenu, choose, depth] {
        for (QMenu* inner : sub->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) inner->deleteLater();
        sub->clear();
        if (depth < kDeepest) FillItems(*sub, submenu, choose, depth + 1);
      });
      continue;
    }
    QAction* action = target.addAction(ToQt(item.text));
    action->setEnabled(enabled);
    if ((item.flags & kMfChecked) != 0) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    uint32_t id = item.id;
    QObject::connect(action, &QAction::triggered, [choose, id] { choose(id); });
  }
}

}  // namespace

void FillMenu(QMenuBar& bar, uint32_t menu, std::function<void(uint32_t)> choose) { FillItems(bar, menu, choose, 0); }
void FillMenu(QMenu& popup, uint32_t menu, std::function<void(uint32_t)> choose) { FillItems(popup, menu, choose, 0); }

}  // namespace morven::platform
