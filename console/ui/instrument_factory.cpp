/*
 * Turns page items into named, placed widgets by running the creator registered for the item's
 * kind. An unknown kind and a creator that declines both end as nullptr, so callers handle one
 * failure case.
 */
#include "console/ui/instrument_factory.hpp"

namespace console {

// Adding a kind a second time replaces its earlier creator.
void InstrumentFactory::add(std::string_view kind, ItemCreator creator) { creators_[std::string(kind)] = std::move(creator); }

bool InstrumentFactory::has(std::string_view kind) const { return creators_.find(kind) != creators_.end(); }

QWidget* InstrumentFactory::create(const mcc::PageItem& item, QWidget* parent, QPoint origin, ConsoleContext& context) const {
    const auto it = creators_.find(item.kind);
    if (it == creators_.end()) return nullptr;
    QWidget* widget = it->second(item, parent, context);
    if (widget == nullptr) return nullptr;
    // Found again by name (and member index) through the window.
    const QString name = QString::fromUtf8(item.name.data(), static_cast<qsizetype>(item.name.size()));
    // An item named "lamp" with index 2 becomes "lamp2"; a negative index leaves the bare name.
    widget->setObjectName(item.index >= 0 ? name + QString::number(item.index) : name);
    placeItem(widget, item, origin);
    return widget;
}

void placeItem(QWidget* widget, const mcc::PageItem& item, QPoint origin) {
    widget->setGeometry(item.rect.left - origin.x(), item.rect.top - origin.y(), item.rect.width, item.rect.height);
}

}  // namespace console
