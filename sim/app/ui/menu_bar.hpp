#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>

class QAction;
class QMenu;
class QMenuBar;

namespace app {

class MenuModel;

// Draws the menu bar model into a QMenuBar and forwards choices by item name. Before a menu
// opens, and whenever refresh() is called, the enabling pass runs and the actions take the
// model's state, so a disabled item's shortcut never fires.
class MenuBarView : public QObject {
    Q_OBJECT
public:
    using CommandHandler = std::function<void(const std::string& itemName)>;
    using EnablingPass = std::function<void()>;
    // Whether the program has the item's command; items without one stay disabled.
    using Availability = std::function<bool(const std::string& itemName)>;

    MenuBarView(MenuModel& model, QMenuBar* bar, CommandHandler onCommand, EnablingPass enablingPass,
                Availability available);

    // Runs the enabling pass and copies the model into the actions.
    void refresh();
    // Copies the model into the actions when it changed since the last copy.
    void sync();
    // The Edit items follow the focused text field (see refresh()); called before the Edit menu
    // opens, since focus and selection change without the model.
    void syncEditItems();

    QAction* action(const std::string& itemName) const;
    QMenu* topMenu(const std::string& menuName) const;

    // "Cmd+N" is Ctrl+N here; a bare key ("Q") means Ctrl with that key.
    static QString toQtShortcut(const std::string& shortcut);

private:
    MenuModel& model_;
    CommandHandler onCommand_;
    EnablingPass enablingPass_;
    Availability available_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    unsigned long long syncedRevision_ = ~0ull;
};

}  // namespace app
