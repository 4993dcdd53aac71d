// The careful player's choice of move.
#include "steering.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "field.h"
#include "playfield.h"
#include "spawner.h"

namespace grevo::robustness {

namespace {

constexpr std::array<std::int16_t, 4> kDirections{kRight, kDown, kLeft, kUp};

// The eight neighbours of a cell, clockwise from the one above; the orthogonal ones are at the
// even places.
constexpr std::array<int, 8> kRing{-kColumns, -kColumns + 1, 1,  kColumns + 1,
                                   kColumns,  kColumns - 1,  -1, -kColumns - 1};

// How far ahead every choice is played out, and how many positions one choice may try: enough to
// see a pocket close before the line is too deep in it to get out.
constexpr int kHorizon = 32;
constexpr int kBudget = 500;
// The space the line must still have at the end of the ticks played ahead.
constexpr int kLeafRoom = 200;

// Room the line needs for the rest of a level: twice the advances left, since obstacles keep
// taking cells, and a margin.
int roomNeeded(const GameState& state) {
    return 2 * (kLevelLength - state.steps) + 64;
}

// in: `items` holds `count` entries in ascending order. out: `item` added in its place.
template <typename T>
void insertSorted(std::array<T, 4>& items, int& count, const T& item) {
    int at = count++;
    for (; at > 0 && item < items[at - 1]; --at) {
        items[at] = items[at - 1];
    }
    items[at] = item;
}

}  // namespace

// The field as the player sees it: green or free, with every change logged so that ticks played
// ahead can be taken back. It is also a toolkit, so that the game's own spawner can drop the
// obstacles of those ticks onto it.
class Ahead final : public Toolkit {
  public:
    void load(const Toolkit& field) {
        for (int cell = 0; cell < kCellCount; ++cell) {
            green_[cell] = isGreen(field, cell);
        }
    }
    void reload(const Toolkit& field, int cell) { green_[cell] = isGreen(field, cell); }

    bool free(int cell) const { return !green_[cell]; }
    void take(int cell) { setCellColour(cell, kGreen); }

    void setCellColour(int cell, CellColour colour) override {
        if (green_[cell] != (colour == kGreen)) {
            green_[cell] = !green_[cell];
            changed_.push_back(cell);
        }
    }
    CellColour cellColour(int cell) const override { return green_[cell] ? kGreen : kBlack; }
    void showCell(int /*cell*/) override {}
    void setCaption(Label /*label*/, std::string_view /*text*/) override {}
    void setLabelVisible(Label /*label*/, bool /*visible*/) override {}
    void setButtonVisible(bool /*visible*/) override {}
    void setTimerEnabled(Timer /*timer*/, bool /*enabled*/) override {}
    void setKeySurfaceEnabled(bool /*enabled*/) override {}

    // out: the changes so far stay; only later ones can be taken back.
    void settle() { changed_.clear(); }
    std::size_t mark() const { return changed_.size(); }
    void undoTo(std::size_t mark) {
        while (changed_.size() > mark) {
            green_[changed_.back()] = !green_[changed_.back()];
            changed_.pop_back();
        }
    }

    // One tick steered in `direction`, step by step as the game plays it: the spawner first,
    // then the test of the cell ahead and the advance. The head cell counts as taken before.
    // out: false where the game would crash.
    bool tick(GameState& state, GameRandom& random, std::int16_t direction) {
        state.direction = direction;
        spawnerStep(state, *this, random);
        const int ahead = state.head + stepOf(direction);
        if (green_[ahead]) {
            return false;
        }
        state.head = static_cast<std::int16_t>(ahead);
        take(ahead);
        ++state.steps;
        return true;
    }

    int freeNeighbours(int cell) const {
        int count = 0;
        for (std::int16_t direction : kDirections) {
            count += free(cell + stepOf(direction)) ? 1 : 0;
        }
        return count;
    }

    // Whether the free orthogonal neighbours of `cell` join up through its eight neighbours:
    // then taking `cell` cannot split the free space, and no flood is needed to know the room.
    bool joinedAround(int cell) const {
        int blocked = 0;
        while (blocked < 8 && free(cell + kRing[blocked])) {
            ++blocked;
        }
        if (blocked == 8) {
            return true;
        }
        // Walking once round from a taken neighbour, every run of free ones ends inside the walk.
        int groups = 0;
        bool inRun = false;
        bool runTouches = false;
        for (int k = 1; k <= 8; ++k) {
            const int place = (blocked + k) % 8;
            if (free(cell + kRing[place])) {
                inRun = true;
                runTouches = runTouches || place % 2 == 0;
            } else {
                groups += inRun && runTouches ? 1 : 0;
                inRun = false;
                runTouches = false;
            }
        }
        return groups <= 1;
    }

    // out: the largest free region the line can go on into from `cell` once `cell` is taken,
    // counted up to `enough`.
    int roomAfter(int cell, int enough) {
        ++stamp_;
        seen_[cell] = stamp_;
        int best = 0;
        for (std::int16_t direction : kDirections) {
            const int next = cell + stepOf(direction);
            if (free(next) && seen_[next] != stamp_) {
                best = std::max(best, flood(next, enough));
            }
        }
        return best;
    }

    // out: the free cells joined to `cell` (itself included), counted up to `enough`. A later
    // call for a cell of the same region, with no roomAfter() between, answers without a flood.
    int regionOf(int cell, int enough) {
        if (seen_[cell] != stamp_ || regionStamp_ != stamp_) {
            ++stamp_;
            regionStamp_ = stamp_;
            regionSize_ = flood(cell, enough);
        }
        return regionSize_;
    }

    // out: how many cells past `cell` the line would be forced along, one free way at a time,
    // after stepping from `from` into `cell`; a single obstacle there later would trap it.
    int corridorAfter(int from, int cell) const {
        constexpr int kLongest = 64;
        int previous = from;
        int length = 0;
        while (length < kLongest) {
            int ways = 0;
            int onward = cell;
            for (std::int16_t direction : kDirections) {
                const int next = cell + stepOf(direction);
                if (next != previous && free(next)) {
                    ++ways;
                    onward = next;
                }
            }
            if (ways != 1) {
                break;
            }
            previous = cell;
            cell = onward;
            ++length;
        }
        return length;
    }

  private:
    int flood(int from, int enough) {
        todo_.assign(1, from);
        seen_[from] = stamp_;
        int count = 0;
        while (!todo_.empty() && count < enough) {
            const int cell = todo_.back();
            todo_.pop_back();
            ++count;
            for (std::int16_t direction : kDirections) {
                const int next = cell + stepOf(direction);
                if (free(next) && seen_[next] != stamp_) {
                    seen_[next] = stamp_;
                    todo_.push_back(next);
                }
            }
        }
        return count;
    }

    std::array<bool, kCellCount> green_{};
    std::vector<int> changed_;
    std::array<int, kCellCount> seen_{};
    int stamp_ = 0;
    int regionStamp_ = -1;
    int regionSize_ = 0;
    std::vector<int> todo_;
};

// The last line of play found to survive, kept because the future it was played against is the
// future that comes: when no better line turns up, the player goes on along it.
struct CarefulPlayer::Plan {
    Ahead ahead;
    GameState seen;  // the state at the last move chosen
    std::int64_t level = -1;
    int firstStep = 0;
    std::vector<std::int16_t> heads;       // where the head stands before each move
    std::vector<std::int16_t> directions;  // the moves, in order
    std::vector<std::int16_t> found;       // a line being found, last move first

    // out: how many of the next `depth` ticks the line can survive from `state`, trying the
    // moves that hug walls and trail first; the level end counts as surviving them all. Ending
    // up in too small a space counts one tick short, so that a pocket that closes later is no way
    // out either. Each position tried costs one of `budget`; when it runs out, the search gives
    // up. A line that survives them all is left in `found`.
    int survivable(const GameState& state, const GameRandom& random, int depth, int& budget) {
        if (state.steps == kLevelLength) {
            return depth;
        }
        if (depth == 0) {
            const int need = std::min(roomNeeded(state), kLeafRoom);
            return ahead.roomAfter(state.head, need) >= need ? 0 : -1;
        }
        if (budget <= 0) {
            return -1;
        }
        std::array<std::pair<int, std::int16_t>, 4> moves{};
        int count = 0;
        for (std::int16_t direction : kDirections) {
            const int cell = state.head + stepOf(direction);
            if (ahead.free(cell)) {
                const int ways = ahead.freeNeighbours(cell);
                insertSorted(moves, count,
                             {2 * ways + (direction == state.direction ? 0 : 1), direction});
            }
        }
        int best = -1;
        for (int i = 0; i < count; ++i) {
            --budget;
            const std::size_t mark = ahead.mark();
            GameState next = state;
            GameRandom nextRandom = random;
            const int got = ahead.tick(next, nextRandom, moves[i].second)
                                ? 1 + survivable(next, nextRandom, depth - 1, budget)
                                : 0;
            ahead.undoTo(mark);
            if (got == depth) {
                found.push_back(moves[i].second);
                return depth;
            }
            best = std::max(best, got);
        }
        return best;
    }

    // out: the next move of the kept line, or kNone when play has left it.
    std::int16_t kept(const GameState& state) const {
        const int at = state.steps - firstStep;
        if (state.level != level || at < 0 || at >= static_cast<int>(heads.size()) ||
            heads[at] != state.head) {
            return kNone;
        }
        return directions[at];
    }

    void keep(const GameState& state) {
        level = state.level;
        firstStep = state.steps;
        directions.assign(found.rbegin(), found.rend());
        heads.clear();
        int head = state.head;
        for (std::int16_t direction : directions) {
            heads.push_back(static_cast<std::int16_t>(head));
            head += stepOf(direction);
        }
    }
};

CarefulPlayer::CarefulPlayer() : plan_(std::make_unique<Plan>()) {}
CarefulPlayer::~CarefulPlayer() = default;

// Of the free neighbours, those with room enough for the rest of the level are as good as each
// other; among them the one that leads into no long corridor and has the fewest free neighbours
// keeps the line against walls and trail, so it leaves no thin gaps behind. The first choice in
// that order that survives the ticks ahead wins; failing that, the line kept from before.
std::int16_t CarefulPlayer::next(const Toolkit& field, const GameState& state,
                                 const GameRandom& random) {
    Ahead& ahead = plan_->ahead;
    // One tick after the last choice, the field differs only where the line went and where the
    // spawner drew; reading those cells spares reading all 5000 on every tick.
    const GameState& seen = plan_->seen;
    if (state.level == seen.level && state.steps == seen.steps + 1 &&
        state.head == seen.head + stepOf(state.direction)) {
        ahead.reload(field, seen.head);
        ahead.reload(field, state.head);
        // `cell` also counts the loops of the repaints, so it may lie past the field.
        if (state.cell >= 0 && state.cell < kCellCount) {
            ahead.reload(field, state.cell);
        }
    } else {
        ahead.load(field);
    }
    plan_->seen = state;
    ahead.take(state.head);
    ahead.settle();
    const int need = roomNeeded(state);
    // Where the free neighbours of the head join up around it and the space they open is large
    // enough, a move can only lose room by cutting the space at the cell it enters.
    const bool oneRegion = ahead.joinedAround(state.head);
    using Score = std::tuple<int, int, int, bool>;
    std::array<std::pair<Score, std::int16_t>, 4> choices{};
    int count = 0;
    for (std::int16_t direction : kDirections) {
        const int cell = state.head + stepOf(direction);
        if (!ahead.free(cell)) {
            continue;
        }
        // A cell whose neighbours join around it keeps the whole of its region once taken.
        const bool joined = ahead.joinedAround(cell);
        const int space = oneRegion && joined ? need
                          : joined            ? std::min(need, ahead.regionOf(cell, need + 1) - 1)
                                              : std::min(need, ahead.roomAfter(cell, need));
        // Negated where more is better, so that the best choice sorts first.
        insertSorted(choices, count,
                     {Score{-space, ahead.corridorAfter(state.head, cell),
                            ahead.freeNeighbours(cell), direction != state.direction},
                      direction});
    }
    std::int16_t best = kNone;
    int bestDepth = -2;
    for (int i = 0; i < count; ++i) {
        int budget = kBudget;
        GameState next = state;
        GameRandom nextRandom = random;
        const std::size_t mark = ahead.mark();
        plan_->found.clear();
        const int depth = ahead.tick(next, nextRandom, choices[i].second)
                              ? 1 + plan_->survivable(next, nextRandom, kHorizon - 1, budget)
                              : 0;
        ahead.undoTo(mark);
        if (depth == kHorizon) {
            plan_->found.push_back(choices[i].second);
            plan_->keep(state);
            return choices[i].second;
        }
        if (depth > bestDepth) {
            best = choices[i].second;
            bestDepth = depth;
        }
    }
    const std::int16_t kept = plan_->kept(state);
    return kept != kNone ? kept : best;
}

}  // namespace grevo::robustness
