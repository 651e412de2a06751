/*
 * Holds one program-wide asker function, which setOffsetAsker swaps and askOffset calls; with none
 * installed, an ask ends like a cancel.
 */
#include "DLXOffsetInput.h"

#include <QApplication>

#include <utility>

namespace {

DLXOffsetAsker &installedOffsetAsker()
{
    // Built on first use, so static initialisers elsewhere may install early.
    static DLXOffsetAsker asker;
    return asker;
}

} // namespace

DLXOffsetAsker setOffsetAsker(DLXOffsetAsker asker)
{
    DLXOffsetAsker previous = std::move(installedOffsetAsker());
    installedOffsetAsker() = std::move(asker);
    return previous;
}

std::optional<DLXOffsetValues> askOffset(DLXOffsetKind kind)
{
    const DLXOffsetAsker &asker = installedOffsetAsker();
    if (!asker)
        return std::nullopt;
    return asker(QApplication::activeWindow(), kind);
}
