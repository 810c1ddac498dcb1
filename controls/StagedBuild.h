#pragma once

#include <functional>

class QObject;

// Pieces of the pages' construction that may wait for a later pass of the event loop.
// Built in one go, the main window's pages would hold the start panel still for many
// frames; the program builds them as a staged build instead, one piece per pass. A page
// hands the costly parts of its construction (a box, a row of strips) over as pieces;
// each piece leaves a whole widget behind, so a page that is not finished simply has
// fewer of them.
//
// Outside a staged build a piece runs the moment it is added: a page built on its own
// is whole when its constructor returns.
namespace StagedBuild {

// Runs `piece` now, or during a staged build queues it: after the piece that queued it
// and the ones that piece queued before, ahead of the pieces queued earlier by others,
// so the widgets come into being in the order of a build in one go. A queued piece
// whose `owner` is destroyed before its turn is dropped.
void add(QObject* owner, std::function<void()> piece);

// Starts a staged build: pieces added from now on wait their turn. Does nothing while
// one is under way.
void begin();
bool isActive();
// Whether a piece is running (what it asks for must not finish the build under it).
bool isRunningPiece();
// Pieces waiting their turn.
int pending();

// Runs the next piece; returns whether pieces are left after it. Does nothing from
// inside a piece.
bool runNext();
// Runs every piece left, with the pieces they add, and ends the staged build. Does
// nothing from inside a piece.
void finish();
// Drops every piece left and ends the staged build; pieces added from now on run at
// once again.
void abandon();

} // namespace StagedBuild
