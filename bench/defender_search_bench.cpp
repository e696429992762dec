// The defenders' search off the stored line, over a seeded suite of decisions at one-level
// contracts in every strain (the deepest searches: the defence needs seven tricks), plus the
// worst positions a wider seeded scan finds; and a wide seeded scan of a million decisions
// as the user meets them. Each decision is timed on its own, bounded by the node budget and
// the time bound as in the program; the report gives the median, the 99th percentile and
// the maximum with their node counts. Targets on this machine: median under 0.5 ms, 99th
// percentile under 10 ms, every decision under 50 ms. --check exits 1 on a miss;
// --benchmark_filter=Suite leaves out the wide scan (about a minute).

#include "model/defender_search.h"
#include "model/deal_model.h"
#include "model/play_engine.h"

#include "bench_targets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int SUITE_PER_STRAIN = 500;   // 2,500 decisions in all
constexpr int SCAN_DECISIONS = 50000;   // the wider scan for the worst positions
constexpr int WIDE_SCAN_DECISIONS = 1000000;
constexpr double TARGET_MEDIAN_MS = 0.5;
constexpr double TARGET_P99_MS = 10;
constexpr double TARGET_MAX_MS = 50;
constexpr int WORST_KEPT = 25;
constexpr int ONE_LEVEL = 7;

bool IsDefender(int seat)
{
    return seat == SEAT_WEST || seat == SEAT_EAST;
}

// A random deal played at random up to a defender's turn off the line, with the question the
// defenders ask there: one more trick while the defender holds five cards or more (the full
// question at the fourth card with five), the tricks needed below that. False when the
// contract was decided before the stop.
bool RandomDecision(std::mt19937& rng, int strain, SearchPosition& p)
{
    p = SearchPosition{};
    int deck[52];
    for (int i = 0; i < 52; ++i)
        deck[i] = i;
    std::shuffle(deck, deck + 52, rng);
    for (int i = 0; i < 52; ++i)
        p.hand[i / 13 + 1] |= CardBit(deck[i] / 13 + 1, deck[i] % 13 + 2);
    p.trumps = strain;
    p.tricksNeeded = ONE_LEVEL;
    p.toPlay = SEAT_WEST;
    int stop = std::uniform_int_distribution<int>(0, 47)(rng);
    for (int played = 0;; ++played) {
        int cards = __builtin_popcountll(p.hand[p.toPlay]);
        if (IsDefender(p.toPlay) && played >= stop) {
            bool fourthWithFive = p.cardsInTrick == 3 && cards == 5;
            p.question = cards >= 5 && !fourthWithFive ? SEARCH_ONE_MORE_TRICK : SEARCH_TRICKS_NEEDED;
            return true;
        }
        std::uint64_t hand = p.hand[p.toPlay];
        std::uint64_t led = p.cardsInTrick ? hand & (std::uint64_t{0xFFFF} << (16 * (p.suitLed - 1))) : 0;
        std::uint64_t choice = led ? led : hand;
        int pick = std::uniform_int_distribution<int>(0, __builtin_popcountll(choice) - 1)(rng);
        for (int k = 0; k < pick; ++k)
            choice &= choice - 1;
        int bit = __builtin_ctzll(choice);
        int suit = bit / 16 + 1;
        int rank = bit % 16;
        p.hand[p.toPlay] &= ~(std::uint64_t{1} << bit);
        if (p.cardsInTrick == 0) {
            p.suitLed = suit;
            p.onTable = 0;
            p.winSeat = p.toPlay, p.winSuit = suit, p.winRank = rank;
        } else if (CardBeats(suit, rank, p.winSuit, p.winRank, p.trumps)) {
            p.winSeat = p.toPlay, p.winSuit = suit, p.winRank = rank;
        }
        p.onTable |= std::uint64_t{1} << bit;
        if (++p.cardsInTrick < 4) {
            p.toPlay = NextSeat(p.toPlay);
            continue;
        }
        if (p.winSeat == SEAT_SOUTH || p.winSeat == SEAT_NORTH)
            ++p.nsTricks;
        int defenders = p.trick - p.nsTricks;
        ++p.trick;
        p.cardsInTrick = 0;
        p.suitLed = 0;
        p.onTable = 0;
        p.toPlay = p.winSeat;
        if (p.nsTricks >= p.tricksNeeded || 13 - defenders < p.tricksNeeded || p.trick > 13)
            return false;
    }
}

std::vector<SearchPosition> BuildSuite()
{
    std::vector<SearchPosition> suite;
    std::mt19937 rng(20261218);
    for (int strain = 0; strain <= 4; ++strain) {
        for (int n = 0; n < SUITE_PER_STRAIN;) {
            SearchPosition p;
            if (RandomDecision(rng, strain, p)) {
                suite.push_back(p);
                ++n;
            }
        }
    }
    // The worst positions of a wider scan, by node count.
    std::mt19937 scan(1);
    std::vector<std::pair<std::int64_t, SearchPosition>> found;
    for (int n = 0; n < SCAN_DECISIONS;) {
        SearchPosition p;
        if (!RandomDecision(scan, n % 5, p))
            continue;
        ++n;
        SearchResult r;
        SearchPositionOutcome(p, SEARCH_NODE_BUDGET, r);
        found.emplace_back(r.nodes, p);
    }
    std::partial_sort(found.begin(), found.begin() + WORST_KEPT, found.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < WORST_KEPT; ++i)
        suite.push_back(found[i].second);
    return suite;
}

const std::vector<SearchPosition>& Suite()
{
    static const std::vector<SearchPosition> suite = BuildSuite();
    return suite;
}

// One decision timed as the program makes it.
double TimedDecision(const SearchPosition& p, SearchResult& r)
{
    auto start = std::chrono::steady_clock::now();
    SearchPositionOutcome(p, SEARCH_NODE_BUDGET, r);
    auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(r);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The median, the 99th percentile and the maximum of the decisions' times against the
// targets, with their node counts.
void Report(benchmark::State& state, const char* prefix, const std::vector<double>& ms,
            const std::vector<std::int64_t>& nodes, int budgetHits)
{
    std::vector<std::size_t> order(ms.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ms[a] < ms[b]; });
    auto at = [&](double q) { return order[static_cast<std::size_t>(q * static_cast<double>(order.size() - 1))]; };
    std::size_t median = at(0.5), p99 = at(0.99), worst = order.back();
    state.counters["decisions"] = static_cast<double>(ms.size());
    std::string name = prefix;
    CheckTarget(state, (name + "median_ms").c_str(), ms[median], TARGET_MEDIAN_MS);
    CheckTarget(state, (name + "p99_ms").c_str(), ms[p99], TARGET_P99_MS);
    CheckTarget(state, (name + "max_ms").c_str(), ms[worst], TARGET_MAX_MS);
    state.counters["median_nodes"] = static_cast<double>(nodes[median]);
    state.counters["p99_nodes"] = static_cast<double>(nodes[p99]);
    state.counters["max_nodes"] = static_cast<double>(nodes[worst]);
    state.counters["budget_hits"] = budgetHits;
    std::printf("%zu decisions: median %.3f ms (%lld nodes), p99 %.3f ms (%lld nodes), max %.3f ms (%lld nodes), "
                "%d budget hits; targets %.1f / %.0f / %.0f ms\n",
                ms.size(), ms[median], static_cast<long long>(nodes[median]), ms[p99],
                static_cast<long long>(nodes[p99]), ms[worst], static_cast<long long>(nodes[worst]), budgetHits,
                TARGET_MEDIAN_MS, TARGET_P99_MS, TARGET_MAX_MS);
}

void BM_SuiteDecisions(benchmark::State& state)
{
    const std::vector<SearchPosition>& suite = Suite();
    std::vector<double> ms(suite.size());
    std::vector<std::int64_t> nodes(suite.size());
    int budgetHits = 0;
    for (auto _ : state) {
        budgetHits = 0;
        for (std::size_t i = 0; i < suite.size(); ++i) {
            SearchResult r;
            ms[i] = TimedDecision(suite[i], r);
            nodes[i] = r.nodes;
            budgetHits += r.budgetHit;
        }
    }
    Report(state, "suite_", ms, nodes, budgetHits);
}

// A million seeded decisions, each made once, as they come.
void BM_WideScan(benchmark::State& state)
{
    std::vector<double> ms;
    std::vector<std::int64_t> nodes;
    int budgetHits = 0;
    for (auto _ : state) {
        ms.clear();
        nodes.clear();
        budgetHits = 0;
        std::mt19937 rng(20261219);
        while (static_cast<int>(ms.size()) < WIDE_SCAN_DECISIONS) {
            SearchPosition p;
            if (!RandomDecision(rng, static_cast<int>(ms.size() % 5), p))
                continue;
            SearchResult r;
            ms.push_back(TimedDecision(p, r));
            nodes.push_back(r.nodes);
            budgetHits += r.budgetHit;
        }
    }
    Report(state, "scan_", ms, nodes, budgetHits);
}

// The worst position of the suite alone, repeated, for a steadier figure.
void BM_WorstDecision(benchmark::State& state)
{
    const std::vector<SearchPosition>& suite = Suite();
    std::size_t worst = 0;
    std::int64_t most = -1;
    for (std::size_t i = 0; i < suite.size(); ++i) {
        SearchResult r;
        SearchPositionOutcome(suite[i], SEARCH_NODE_BUDGET, r);
        if (r.nodes > most) {
            most = r.nodes;
            worst = i;
        }
    }
    for (auto _ : state) {
        SearchResult r;
        SearchPositionOutcome(suite[worst], SEARCH_NODE_BUDGET, r);
        benchmark::DoNotOptimize(r);
    }
    state.counters["nodes"] = static_cast<double>(most);
}

}  // namespace

BENCHMARK(BM_SuiteDecisions)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WorstDecision)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideScan)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return RunBenchmarksChecked(argc, argv);
}
