// "LISTBOX" as a list widget and "COMBOBOX" as a drop-down list. The items and the
// selection are the window manager's; a person's choice is handed to it.
#include <QComboBox>
#include <QListWidget>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/qt/controls/control_view.h"
#include "platform/qt/qt_driver.h"
#include "platform/user/control_messages.h"
#include "platform/user/controls/control_classes.h"

namespace morven::platform {
namespace {

class ListView : public ControlView {
 public:
  ListView(uint32_t handle, QListWidget* list) : ControlView(handle, list), list_(list) {
    Watch(list_->viewport());
    // The selection, not the current row: Qt makes the first item current when the
    // list gets the focus, which selects nothing in a Windows list box.
    QObject::connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
      QList<QListWidgetItem*> selected = list_->selectedItems();
      if (!showing_ && !selected.isEmpty()) SelectListItem(handle_, list_->row(selected.front()), false);
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, this,
                     [this](QListWidgetItem* item) { SelectListItem(handle_, list_->row(item), true); });
  }
  void InsertItem(int32_t index, std::string_view cp1252) override {
    showing_ = true;
    list_->insertItem(index, ToQt(cp1252));
    showing_ = false;
  }
  void RemoveItem(int32_t index) override {
    showing_ = true;
    delete list_->takeItem(index);
    showing_ = false;
  }
  void ClearItems() override {
    showing_ = true;
    list_->clear();
    showing_ = false;
  }
  void SelectItem(int32_t index) override {
    showing_ = true;
    list_->setCurrentRow(index);
    if (index < 0) list_->clearSelection();
    showing_ = false;
  }
  int32_t ItemHeight() const override {
    int32_t row = list_->sizeHintForRow(0);
    return row > 0 ? row : list_->fontMetrics().height();
  }
  int32_t ItemAt(int32_t x, int32_t y) const override {
    QModelIndex at = list_->indexAt(list_->viewport()->mapFrom(list_, QPoint(x, y)));
    return at.isValid() ? at.row() : -1;
  }

 private:
  QListWidget* list_;
  bool showing_ = false;
};

// Windows drops a combo box's list below its field; some of the toolkit's styles lay
// the list over the field instead, with the current item where the field was.
class ListBelowFieldStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
};

QStyle* ListBelowField() {
  static auto* style = new ListBelowFieldStyle;  // lives as long as the toolkit
  return style;
}

// A combo box that tells the window manager when its list drops down.
class DropDownList : public QComboBox {
 public:
  DropDownList(uint32_t handle, QWidget* parent) : QComboBox(parent), handle_(handle) { setStyle(ListBelowField()); }
  void showPopup() override {
    DropDownCombo(handle_);
    QComboBox::showPopup();
  }

 private:
  uint32_t handle_;
};

class ComboView : public ControlView {
 public:
  ComboView(uint32_t handle, QComboBox* combo) : ControlView(handle, combo), combo_(combo) {
    QObject::connect(combo_, &QComboBox::activated, this, [this](int index) { SelectListItem(handle_, index, false); });
  }
  void InsertItem(int32_t index, std::string_view cp1252) override {
    QSignalBlocker quiet(combo_);
    combo_->insertItem(index, ToQt(cp1252));
  }
  void RemoveItem(int32_t index) override {
    QSignalBlocker quiet(combo_);
    combo_->removeItem(index);
  }
  void ClearItems() override {
    QSignalBlocker quiet(combo_);
    combo_->clear();
  }
  void SelectItem(int32_t index) override {
    QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(index);
  }
  int32_t FieldHeight() const override { return combo_->sizeHint().height(); }
  int32_t ItemHeight() const override {
    int32_t row = combo_->view()->sizeHintForRow(0);
    return row > 0 ? row : combo_->fontMetrics().height() + 2;
  }
  // The list shows as many items as fit below the field in the height asked for; at
  // least one, as on Windows.
  void SetDroppedHeight(int32_t height) override {
    dropped_height_ = height;
    combo_->setMaxVisibleItems(std::max((dropped_height_ - FieldHeight()) / std::max(ItemHeight(), 1), 1));
  }
  void SetFont(uint32_t font) override {
    ControlView::SetFont(font);
    SetDroppedHeight(dropped_height_);
  }

 private:
  QComboBox* combo_;
  int32_t dropped_height_ = 0;
};

}  // namespace

std::unique_ptr<HostView> CreateListView(WindowRecord& control, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy((control.style & kWsHScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
  list->setFrameShape((control.style & kWsBorder) != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
  return std::make_unique<ListView>(control.handle, list);
}

std::unique_ptr<HostView> CreateComboView(WindowRecord& control, QWidget* parent) {
  auto* combo = new DropDownList(control.handle, parent);
  combo->setEditable(false);
  return std::make_unique<ComboView>(control.handle, combo);
}

}  // namespace morven::platform
