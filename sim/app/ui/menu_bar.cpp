#include "sim/app/ui/menu_bar.hpp"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QMenu>
#include <QMenuBar>

#include "sim/app/menu_model.hpp"

namespace app {

namespace {

// The Edit menu's standard items act on the text field that has the keyboard focus, as in
// every desktop program; they have no command of ours.
const char* editSlot(std::string_view name) {
    if (name == "EditUndo") return "undo";
    if (name == "EditCut") return "cut";
    if (name == "EditCopy") return "copy";
    if (name == "EditPaste") return "paste";
    if (name == "EditClear") return "clear";
    return nullptr;
}

// Whether the focused widget is a text field that can take the Edit item now: Undo with
// something to undo, Cut and Clear with a selection in a field that can be changed, Copy with
// a selection, Paste into a field that can be changed. Anything else (a panel, a button, no
// focus at all) takes none of them.
bool editItemAvailable(std::string_view name) {
    QWidget* focus = QApplication::focusWidget();
    bool readOnly = true;
    bool selection = false;
    bool undo = false;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        readOnly = line->isReadOnly();
        selection = line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
        undo = line->isUndoAvailable();
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        readOnly = text->isReadOnly();
        selection = text->textCursor().hasSelection();
        undo = text->document()->isUndoAvailable();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        readOnly = plain->isReadOnly();
        selection = plain->textCursor().hasSelection();
        undo = plain->document()->isUndoAvailable();
    } else {
        return false;
    }
    if (name == "EditUndo") return undo && !readOnly;
    if (name == "EditCut" || name == "EditClear") return selection && !readOnly;
    if (name == "EditCopy") return selection;
    if (name == "EditPaste") return !readOnly;
    return false;
}

// Clear removes the selection (the fields' own clear() would empty the whole field).
void clearSelection(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->del();
    } else if (auto* text = qobject_cast<QTextEdit*>(field)) {
        text->textCursor().removeSelectedText();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        plain->textCursor().removeSelectedText();
    }
}

}  // namespace

MenuBarView::MenuBarView(MenuModel& model, QMenuBar* bar, CommandHandler onCommand, EnablingPass enablingPass,
                         Availability available)
    : QObject(bar),
      model_(model),
      onCommand_(std::move(onCommand)),
      enablingPass_(std::move(enablingPass)),
      available_(std::move(available)) {
    for (const MenuItemDef& item : menuItemDefs()) {
        const std::string name(item.name);
        const QString caption = QString::fromStdString(model_.item(name).caption);
        if (item.kind == MenuItemKind::Menu) {
            QMenu* menu = bar->addMenu(caption);
            menus_[name] = menu;
            actions_[name] = menu->menuAction();
            connect(menu, &QMenu::aboutToShow, this, &MenuBarView::refresh);
            continue;
        }
        QMenu* parent = menus_.at(std::string(item.parent));
        if (item.kind == MenuItemKind::Separator) {
            actions_[name] = parent->addSeparator();
            continue;
        }
        if (item.kind == MenuItemKind::Submenu) {
            QMenu* sub = parent->addMenu(caption);
            menus_[name] = sub;
            actions_[name] = sub->menuAction();
            connect(sub, &QMenu::aboutToShow, this, &MenuBarView::refresh);
            continue;
        }
        QAction* action = parent->addAction(caption);
        switch (item.kind) {
            case MenuItemKind::About: action->setMenuRole(QAction::AboutRole); break;
            case MenuItemKind::Preferences: action->setMenuRole(QAction::PreferencesRole); break;
            case MenuItemKind::Quit: action->setMenuRole(QAction::QuitRole); break;
            default: action->setMenuRole(QAction::NoRole); break;
        }
        if (const char* slot = editSlot(name)) {
            // The focused text field answers the standard keys itself.
            action->setShortcutContext(Qt::WidgetShortcut);
            connect(action, &QAction::triggered, this, [name, slot] {
                if (!editItemAvailable(name)) return;
                QWidget* field = QApplication::focusWidget();
                if (name == "EditClear") {
                    clearSelection(field);
                } else {
                    QMetaObject::invokeMethod(field, slot);
                }
            });
            actions_[name] = action;
            continue;
        }
        // The menu's keys work from every window of the program (panels, External View), not only
        // from the main window; a modal dialog still blocks them.
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this, [this, name] {
            // The state may have changed since the menu was drawn: check again.
            refresh();
            if (model_.item(name).enabled && available_(name) && onCommand_) onCommand_(name);
        });
        actions_[name] = action;
    }
    refresh();
}

QString MenuBarView::toQtShortcut(const std::string& shortcut) {
    if (shortcut.empty()) return {};
    std::string key = shortcut;
    if (key.rfind("Cmd+", 0) == 0) key = key.substr(4);
    return QStringLiteral("Ctrl+") + QString::fromStdString(key);
}

void MenuBarView::refresh() {
    if (enablingPass_) enablingPass_();
    sync();
    syncEditItems();
}

void MenuBarView::syncEditItems() {
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"}) {
        actions_.at(name)->setEnabled(model_.item(name).enabled && editItemAvailable(name));
    }
}

void MenuBarView::sync() {
    if (model_.revision() == syncedRevision_) return;
    syncedRevision_ = model_.revision();
    for (const MenuItemDef& item : menuItemDefs()) {
        if (item.kind == MenuItemKind::Separator) continue;
        const std::string name(item.name);
        const MenuItemState& state = model_.item(name);
        QAction* action = actions_.at(name);
        action->setText(QString::fromStdString(state.caption));
        if (item.kind != MenuItemKind::Menu && item.kind != MenuItemKind::Submenu) {
            action->setEnabled(editSlot(name) ? state.enabled && editItemAvailable(name)
                                              : state.enabled && available_(name));
            action->setShortcut(QKeySequence(toQtShortcut(state.shortcut)));
            action->setCheckable(state.checked || action->isCheckable());
            action->setChecked(state.checked);
        } else {
            action->setEnabled(state.enabled);
        }
    }
}

QAction* MenuBarView::action(const std::string& itemName) const {
    const auto it = actions_.find(itemName);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* MenuBarView::topMenu(const std::string& menuName) const {
    const auto it = menus_.find(menuName);
    return it == menus_.end() ? nullptr : it->second;
}

}  // namespace app
