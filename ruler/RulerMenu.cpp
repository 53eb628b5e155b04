#include "ruler/RulerMenu.h"

#include "core/ScaleUnit.h"

namespace {

QAction *ItemWithCode(const QActionGroup *group, int code)
{
    for (QAction *item : group->actions())
        if (item->data().toInt() == code)
            return item;
    return nullptr;
}

} // namespace

// A chosen item's command runs once the menu has closed.
void RulerMenu::Later(std::function<void()> command)
{
    QMetaObject::invokeMethod(this, std::move(command), Qt::QueuedConnection);
}

RulerMenu::RulerMenu(QWidget *parent) : QMenu(parent)
{
    orientations_ =
        AddGroup({{int(Orientation::Horizontal), "&Horizontal"}, {int(Orientation::Vertical), "&Vertical"}},
                 &orientationMoved_, &RulerMenu::EmitOrientation);
    addSeparator();
    QList<QPair<int, const char *>> units;
    for (const ScaleUnit &unit : kUnits)
        units.append({int(unit.code), unit.menuCaption});
    units_ = AddGroup(units, &unitMoved_, &RulerMenu::EmitUnit);
    addSeparator();
    options_ = AddCommand("&Options...", &RulerMenu::OptionsChosen);
    alwaysOnTop_ = addAction(QStringLiteral("&Always on top"));
    alwaysOnTop_->setCheckable(true);
    connect(alwaysOnTop_, &QAction::triggered, this,
            [this](bool onTop) { Later([this, onTop] { emit AlwaysOnTopChosen(onTop); }); });
    addSeparator();
    exit_ = AddCommand("E&xit", &RulerMenu::ExitChosen);
    addSeparator();
    about_ = AddCommand("&About", &RulerMenu::AboutChosen);
    measure_ = AddCommand("M&easure", &RulerMenu::MeasureChosen);
    // Until a start configuration is marked, as a ruler whose settings name no scale keeps.
    Mark(Orientation::Horizontal, Unit::Pixels);
}

// Qt moves the mark before the group reports the choice; the toggle tells whether it moved.
QActionGroup *RulerMenu::AddGroup(const QList<QPair<int, const char *>> &items, bool *moved,
                                  void (RulerMenu::*chosen)(int code, bool moved))
{
    auto *group = new QActionGroup(this);
    for (const auto &[code, caption] : items) {
        QAction *item = addAction(QString::fromLatin1(caption));
        item->setCheckable(true);
        item->setData(code);
        group->addAction(item);
        connect(item, &QAction::toggled, this, [moved](bool on) { *moved = *moved || on; });
    }
    connect(group, &QActionGroup::triggered, this, [this, moved, chosen](QAction *item) {
        const int code = item->data().toInt();
        Later([this, chosen, code, wasMoved = std::exchange(*moved, false)] {
            (this->*chosen)(code, wasMoved);
        });
    });
    return group;
}

QAction *RulerMenu::AddCommand(const char *caption, void (RulerMenu::*chosen)())
{
    QAction *item = addAction(QString::fromLatin1(caption));
    connect(item, &QAction::triggered, this,
            [this, chosen] { Later([this, chosen] { (this->*chosen)(); }); });
    return item;
}

QAction *RulerMenu::OrientationItem(Orientation orientation) const
{
    return ItemWithCode(orientations_, int(orientation));
}

QAction *RulerMenu::UnitItem(Unit unit) const
{
    return ItemWithCode(units_, int(unit));
}

void RulerMenu::Mark(Orientation orientation, Unit unit)
{
    if (QAction *item = OrientationItem(orientation))
        item->setChecked(true);
    if (QAction *item = UnitItem(unit))
        item->setChecked(true);
    orientationMoved_ = unitMoved_ = false;
}
