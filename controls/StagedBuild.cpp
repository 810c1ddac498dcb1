/*
 * Keeps one process-wide queue of pieces; runFront() takes the front one, once for runNext() and
 * repeatedly for finish(). While a piece runs, s_running makes add() insert at s_insertAt instead
 * of the back, which keeps nested construction in order.
 */
#include "controls/StagedBuild.h"

#include <QObject>
#include <QPointer>

#include <deque>

namespace {

struct Piece
{
    QPointer<QObject> owner;
    std::function<void()> run;
};

bool s_active = false;
bool s_running = false;
std::deque<Piece> s_queue;
// Where the running piece's own pieces go: right behind the ones it queued before.
size_t s_insertAt = 0;

void runFront()
{
    // Taken off the queue before it runs, because the piece may itself add to the queue or clear
    // it.
    Piece piece = std::move(s_queue.front());
    s_queue.pop_front();
    if (!piece.owner)
        return;
    s_running = true;
    s_insertAt = 0;
    piece.run();
    s_running = false;
}

} // namespace

namespace StagedBuild {

void add(QObject* owner, std::function<void()> piece)
{
    if (!s_active) {
        piece();
        return;
    }
    Piece queued{owner, std::move(piece)};
    // With B waiting, a running piece that adds A1 and A2 inserts at 0 and 1, giving A1, A2, B.
    if (s_running)
        s_queue.insert(s_queue.begin() + std::ptrdiff_t(s_insertAt++), std::move(queued));
    else
        s_queue.push_back(std::move(queued));
}

void begin() { s_active = true; }

bool isActive() { return s_active; }

bool isRunningPiece() { return s_running; }

int pending() { return int(s_queue.size()); }

bool runNext()
{
    if (s_running)
        return !s_queue.empty();
    if (!s_queue.empty())
        runFront();
    return !s_queue.empty();
}

void finish()
{
    if (s_running)
        return;
    while (!s_queue.empty())
        runFront();
    s_active = false;
}

void abandon()
{
    s_queue.clear();
    s_insertAt = 0;
    s_active = false;
}

} // namespace StagedBuild
