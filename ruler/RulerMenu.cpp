/*
 * Builds the popup menu and turns a chosen item into a signal sent from the event loop, not from
 * the click itself. Plain commands share one path; the orientation and unit groups share another,
 * which also passes on whether the mark moved. That fact travels through a flag per group: an
 * item's toggle sets it, the group's choice reads and clears it, and marking items from code has
 * to clear it too.
 */
#include "ruler/RulerMenu.h"

#include "core/ScaleUnit.h"

namespace {

QAction *itemWithCode(const QActionGroup *group, int code)
{
    for (QAction *item : group->actions())
        if (item->data().toInt() == code)
            return item;
    // No item carries the code; markStart then leaves that group's mark alone.
    return nullptr;
}

} // namespace

// A chosen item's command runs once the menu has closed.
void RulerMenu::later(std::function<void()> command)
{
    // Queued on the menu itself, so a command still waiting when the menu is destroyed is dropped.
    QMetaObject::invokeMethod(this, std::move(command), Qt::QueuedConnection);
}

RulerMenu::RulerMenu(QWidget *parent) : QMenu(parent)
{
    orientations_ =
        addGroup({{int(Orientation::Horizontal), "&Horizontal"}, {int(Orientation::Vertical), "&Vertical"}},
                 &orientationMoved_, &RulerMenu::emitOrientation);
    addSeparator();
    QList<QPair<int, const char *>> units;
    for (const ScaleUnit &unit : kUnits)
        units.append({int(unit.code), unit.menuCaption});
    units_ = addGroup(units, &unitMoved_, &RulerMenu::emitUnit);
    addSeparator();
    options_ = addCommand("&Options...", &RulerMenu::optionsChosen);
    alwaysOnTop_ = addAction(QStringLiteral("&Always on top"));
    alwaysOnTop_->setCheckable(true);
    // Unlike toggled, triggered stays silent when code calls setChecked, so setting the mark from
    // the model sends no choice back.
    connect(alwaysOnTop_, &QAction::triggered, this,
            [this](bool onTop) { later([this, onTop] { emit alwaysOnTopChosen(onTop); }); });
    addSeparator();
    exit_ = addCommand("E&xit", &RulerMenu::exitChosen);
    addSeparator();
    about_ = addCommand("&About", &RulerMenu::aboutChosen);
    copyReading_ = addCommand("&Copy reading", &RulerMenu::copyReadingChosen);
    showKey(copyReading_, QKeySequence(Qt::CTRL | Qt::Key_C));
    measure_ = addCommand("M&easure", &RulerMenu::measureChosen);
    showKey(measure_, QKeySequence(Qt::Key_M));
    // Until a start configuration is marked, as a ruler whose settings name no scale keeps.
    markStart(Orientation::Horizontal, Unit::Pixels);
}

// Qt moves the mark before the group reports the choice; the toggle tells whether it moved.
QActionGroup *RulerMenu::addGroup(const QList<QPair<int, const char *>> &items, bool *moved,
                                  void (RulerMenu::*chosen)(int code, bool moved))
{
    auto *group = new QActionGroup(this);
    for (const auto &[code, caption] : items) {
        QAction *item = addAction(QString::fromLatin1(caption));
        item->setCheckable(true);
        item->setData(code);
        group->addAction(item);
        // Moving the mark toggles two items, the old one off and the new one on; the `||` keeps
        // the true whichever reports last.
        connect(item, &QAction::toggled, this, [moved](bool on) { *moved = *moved || on; });
    }
    connect(group, &QActionGroup::triggered, this, [this, moved, chosen](QAction *item) {
        const int code = item->data().toInt();
        // The flag is read and cleared now, not when the queued command runs, so the next choice
        // starts from false.
        later([this, chosen, code, wasMoved = std::exchange(*moved, false)] {
            (this->*chosen)(code, wasMoved);
        });
    });
    return group;
}

QAction *RulerMenu::addCommand(const char *caption, void (RulerMenu::*chosen)())
{
    QAction *item = addAction(QString::fromLatin1(caption));
    connect(item, &QAction::triggered, this,
            [this, chosen] { later([this, chosen] { (this->*chosen)(); }); });
    return item;
}

// The ruler's key table alone acts on the key: Qt matches an item's shortcut only through
// a widget the item is added to, here only this popup menu, which no menu bar holds.
void RulerMenu::showKey(QAction *item, const QKeySequence &key)
{
    item->setShortcut(key);
    item->setShortcutContext(Qt::WidgetShortcut);
    item->setShortcutVisibleInContextMenu(true);
}

QAction *RulerMenu::orientationItem(Orientation orientation) const
{
    return itemWithCode(orientations_, int(orientation));
}

QAction *RulerMenu::unitItem(Unit unit) const
{
    return itemWithCode(units_, int(unit));
}

QAction *RulerMenu::otherOrientationItem() const
{
    for (QAction *item : orientations_->actions())
        if (!item->isChecked())
            return item;
    return nullptr;
}

QAction *RulerMenu::nextUnitItem() const
{
    const QList<QAction *> items = units_->actions();
    // With nothing marked, indexOf gives -1 and the first item is returned; from the last of
    // three, (2 + 1) % 3 wraps to 0.
    const qsizetype marked = items.indexOf(units_->checkedAction());
    return items.at((marked + 1) % items.size());
}

void RulerMenu::markStart(Orientation orientation, Unit unit)
{
    if (QAction *item = orientationItem(orientation))
        item->setChecked(true);
    if (QAction *item = unitItem(unit))
        item->setChecked(true);
    // The setChecked calls above run the toggled handlers; left set, a flag would report a move
    // when the user picks the item already marked.
    orientationMoved_ = unitMoved_ = false;
}
