/*
 * The constructor turns the menu table into actions and the header and page tables into widgets
 * made by the factory, and keeps each widget beside its table row. What is shown then follows
 * mcc::globals and the instruments: after a change the caller runs refresh, which picks the page
 * and passes the instruments to the live items of the header and of that page. item and pageText
 * read the same lists of rows and widgets. Menu choices, arrow keys and the question before
 * closing go out through the handlers, arrow and mayClose.
 */
#include "console/ui/console_window.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStackedWidget>
#include <QToolTip>
#include <algorithm>

#include "console/core/console_state.hpp"
#include "console/core/instruments.hpp"
#include "console/core/menu.hpp"
#include "console/core/pages.hpp"
#include "console/ui/instrument_widgets.hpp"
#include "platform/qt/floating_windows.hpp"

namespace console {

namespace {

namespace g = mcc::globals;

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QKeySequence shortcut(std::string_view text) {
    if (text.empty()) return {};
    std::string s(text);
    // Qt reads "Ctrl" as the Command key on macOS and as Control elsewhere, so "Cmd+C" becomes
    // "Ctrl+C" and fits both.
    if (s.rfind("Cmd+", 0) == 0) s = "Ctrl+" + s.substr(4);
    return QKeySequence(QString::fromStdString(s));
}

QString lampWord(mcc::Lamp l) {
    switch (l) {
        case mcc::Lamp::yellow: return QStringLiteral("YELLOW");
        case mcc::Lamp::blue: return QStringLiteral("BLUE");
        case mcc::Lamp::red: return QStringLiteral("RED");
        case mcc::Lamp::off: break;
    }
    return QStringLiteral("off");
}

// The negative width pads the name on the right to 26 columns, so the values line up; a longer
// name is not cut and pushes its value along.
QString line(const QString& name, const QString& value) { return QStringLiteral("%1  %2\n").arg(name, -26).arg(value); }

// Lies over the clocks and the page while the link is lost: dims them, lets every click through.
class Veil final : public QWidget {
public:
    explicit Veil(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // An alpha of 170 out of 255 covers about two thirds, so the old values stay faintly
        // visible underneath.
        p.fillRect(rect(), QColor(0x1E, 0x1E, 0x1E, 170));
    }
};

}  // namespace

ConsoleWindow::ConsoleWindow(Handlers handlers, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Zenora! MCC"));
    frame_ = new DisplayFrame(*this);
    platform::qt::placeWindowsBelowMenuBar(*this);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0x1E, 0x1E, 0x1E));
    setPalette(back);
    setAutoFillBackground(true);

    std::map<std::string_view, QMenu*> menus;
    for (const mcc::MenuItemDef& item : mcc::consoleMenuItems()) {
        if (item.kind == mcc::MenuKind::Menu) {
            menus[item.name] = menuBar()->addMenu(q(item.caption));
            continue;
        }
        // A menu's own row has to stand before the rows of its items: at() throws for a parent
        // that has not been added yet.
        QMenu* menu = menus.at(item.parent);
        if (item.kind == mcc::MenuKind::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(q(item.caption));
        action->setShortcut(shortcut(item.shortcut));
        // On macOS Qt moves actions with these roles to the application menu; elsewhere they stay
        // in the menu the table gives them.
        if (item.kind == mcc::MenuKind::Quit) action->setMenuRole(QAction::QuitRole);
        if (item.kind == mcc::MenuKind::Preferences) action->setMenuRole(QAction::PreferencesRole);
        if (item.kind == mcc::MenuKind::About) action->setMenuRole(QAction::AboutRole);
        const std::string name(item.name);
        actions_[name] = action;
        const auto handler = handlers.find(name);
        if (handler != handlers.end()) {
            // The handler is copied into the connection because the map is a parameter and is gone
            // once the constructor returns. A handler given for Quit replaces the plain close
            // below, which leads to closeEvent and its question.
            connect(action, &QAction::triggered, this, [h = handler->second] { h(); });
        } else if (item.kind == mcc::MenuKind::Quit) {
            connect(action, &QAction::triggered, this, &QWidget::close);
        }
    }
    for (auto& [name, menu] : menus) {
        // Enabling is worked out again each time a menu opens, with the connecting state last
        // given to refreshMenus, so a change of state in between needs no call of its own.
        connect(menu, &QMenu::aboutToShow, this, [this] { refreshMenus(connecting_); });
    }

    // The content: a fixed surface with the header and the page panel.
    registerConsoleItems(factory_);
    // The factory's makers and this pointer must be in place before the first build, which hands
    // the context to the factory with each item.
    context_.instruments = &mcc::instruments();
    context_.notify = [this](QWidget* control, const QString& text) {
        lastNotice_ = text;
        QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), text, control);
    };
    auto* surface = new QWidget(this);
    surface->setFixedSize(mcc::kWindowWidth, mcc::kWindowHeight);
    header_ = build(surface, mcc::headerItems(), QPoint(0, 0));
    for (const auto& [item, widget] : header_) {
        // The cast is unchecked: the widget made for the title kind has to be a QLabel.
        if (item->kind == mcc::kind::title) title_ = static_cast<QLabel*>(widget);
    }
    pages_ = new QStackedWidget(surface);
    pages_->setGeometry(mcc::kPagePanel.left, mcc::kPagePanel.top, mcc::kPagePanel.width, mcc::kPagePanel.height);
    for (const mcc::Page& page : mcc::consolePages()) {
        auto* panel = new QWidget(pages_);
        // One entry is added per page in table order, together with its panel, so the same index
        // serves pageItems_ and the stacked widget.
        pageItems_.push_back(build(panel, page.items, QPoint(mcc::kPagePanel.left, mcc::kPagePanel.top)));
        pages_->addWidget(panel);
    }
    // The lost link: the words right of the title box, the veil from the clocks' captions down.
    veil_ = new Veil(surface);
    // The veil starts at 30, below the words LINK LOST, which end at 4 + 18 = 22, so they stay
    // bright even when refresh raises the veil over its siblings.
    veil_->setGeometry(0, 30, mcc::kWindowWidth, mcc::kWindowHeight - 30);
    veil_->hide();
    linkLost_ = new QLabel(QStringLiteral("LINK LOST"), surface);
    linkLost_->setGeometry(470, 4, 160, 18);
    linkLost_->setAlignment(Qt::AlignCenter);
    linkLost_->setFont(consoleFont(14, true));
    linkLost_->setStyleSheet(QStringLiteral("color: #FF3030;"));
    linkLost_->hide();
    setCentralWidget(surface);
    // Set-up comes before the first refresh, so that the refresh draws the current instruments
    // over the set-up state and not the other way round.
    setUpInstruments();
    refresh();
    refreshMenus(false);
    // Taken last, when the menu bar and the fixed surface both count in the size hint.
    setFixedSize(sizeHint());
}

// An item the factory has no widget for goes to waiting_ and is left out of the result, so item()
// answers nullptr for it. Both lists hold pointers into the table, which therefore has to outlive
// the window.
ConsoleWindow::Items ConsoleWindow::build(QWidget* parent, std::span<const mcc::PageItem> items, QPoint origin) {
    Items built;
    for (const mcc::PageItem& item : items) {
        QWidget* widget = factory_.create(item, parent, origin, context_);
        if (widget == nullptr) {
            waiting_.push_back(&item);
            continue;
        }
        built.emplace_back(&item, widget);
    }
    return built;
}

// The header is searched first, then the pages in order; where a name and index occur twice, the
// first one found wins.
QWidget* ConsoleWindow::item(std::string_view name, int index) const {
    auto find = [&](const Items& items) -> QWidget* {
        for (const auto& [it, widget] : items) {
            if (it->name == name && it->index == index) return widget;
        }
        return nullptr;
    };
    if (QWidget* w = find(header_)) return w;
    for (const Items& page : pageItems_) {
        if (QWidget* w = find(page)) return w;
    }
    return nullptr;
}

int ConsoleWindow::shownPage() const { return pages_->currentIndex(); }

// Covers the pages that are not on show as well; widgets that are no LiveItem are passed over.
void ConsoleWindow::setUpInstruments() {
    auto setUp = [](const Items& items) {
        for (const auto& [it, widget] : items) {
            if (auto* live = dynamic_cast<LiveItem*>(widget)) live->setUp();
        }
    };
    setUp(header_);
    for (const Items& page : pageItems_) setUp(page);
}

QAction* ConsoleWindow::action(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void ConsoleWindow::refreshMenus(bool connecting) {
    connecting_ = connecting;
    for (auto& [name, action] : actions_) {
        // Quit is left out of the pass and so stays enabled while a log-on is running.
        if (name == "FileQuit") continue;
        action->setEnabled(mcc::menuItemEnabled(name, connecting));
    }
}

QString ConsoleWindow::titleText() const { return title_ != nullptr ? title_->text() : QString(); }

// isHidden reports the widget's own hide state, so the answer is right even before the window
// itself is on the screen, where isVisible would be false.
bool ConsoleWindow::linkLostShown() const { return !linkLost_->isHidden() && !veil_->isHidden(); }

// The widget's class decides what is written; an item of a class not tested here, such as a label,
// gives no line.
QString ConsoleWindow::pageText() const {
    QString t;
    const Items& items = pageItems_[static_cast<std::size_t>(shownPage())];
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& [item, widget] = items[i];
        const QString name = q(item->name);
        if (dynamic_cast<const VGaugeWidget*>(widget) != nullptr) {
            // This figure comes from the instruments and not from the widget, with 0.00 when no
            // gauge is bound to the item.
            const mcc::Gauge* g = mcc::bind(mcc::instruments(), *item).gauge;
            t += line(name, QString::number(g != nullptr ? g->value : 0.0, 'f', 2));
        } else if (auto* dial = dynamic_cast<const HGaugeWidget*>(widget)) {
            t += line(name, QString::number(dial->shownValue(), 'f', 2));
        } else if (auto* light = dynamic_cast<const IndicatorWidget*>(widget)) {
            t += line(light->captionText(), lampWord(light->lamp()));
        } else if (auto* event = dynamic_cast<const EventLightWidget*>(widget)) {
            // The caption stands right after its light in the table.
            const QString caption = i + 1 < items.size() && items[i + 1].first->kind == mcc::kind::label
                                        ? q(items[i + 1].first->text)
                                        : name;
            t += line(caption, event->colourWord().isEmpty() ? QStringLiteral("-") : event->colourWord());
        } else if (auto* button = dynamic_cast<const CommandButtonWidget*>(widget)) {
            t += line(name, button->isOn() ? QStringLiteral("ON") : QStringLiteral("off"));
        }
    }
    return t;
}

void ConsoleWindow::refresh() {
    // A page number out of range is pulled to the nearest end: -1 shows page 0, and kPageCount
    // shows the last page.
    const int page = std::clamp(g::currConsole, 0, mcc::kPageCount - 1);
    if (pages_->currentIndex() != page) pages_->setCurrentIndex(page);
    if (title_ != nullptr) title_->setText(q(mcc::pageTitle(page)));
    const mcc::Instruments& in = mcc::instruments();
    auto refreshAll = [&in](const Items& items) {
        for (const auto& [it, widget] : items) {
            if (auto* live = dynamic_cast<LiveItem*>(widget)) live->refresh(in);
        }
    };
    refreshAll(header_);
    // Hidden pages are not refreshed; a page catches up here when it becomes the current one.
    refreshAll(pageItems_[static_cast<std::size_t>(page)]);
    // Equality means that display and state disagree: hidden while the link is lost, or shown
    // while it is not. Nothing is touched when they already agree.
    if (linkLost_->isHidden() == g::linkLost) {
        linkLost_->setVisible(g::linkLost);
        veil_->setVisible(g::linkLost);
        veil_->raise();
    }
}

void ConsoleWindow::closeEvent(QCloseEvent* event) {
    // With no mayClose set the window closes unasked; a refusal leaves it open.
    if (mayClose && !mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void ConsoleWindow::keyPressEvent(QKeyEvent* event) {
    // Every key that reaches the window is taken; the arrows step through the consoles.
    if (arrow && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) arrow(event->key() == Qt::Key_Right ? +1 : -1);
    event->accept();
}

}  // namespace console
