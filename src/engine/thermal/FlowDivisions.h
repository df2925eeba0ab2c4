#pragma once
// The flow divisions of one circuit over the many candidate packs of a
// design search. A division (DistributeFlow, MixedPack.h) raises the class
// velocities from the base velocity b in steps of b/10; the velocities after
// each step of the low class depend on b and on the class pressure drops
// only, not on the class counts, which decide no more than the step at which
// the channels carry the flow. Packs of one total share b, so their
// divisions share the steps: each step, and each class pressure drop along
// the velocity steps, is computed once and remembered, and the division of
// a pack looks up the first step whose velocities carry its flow.
//
// The results are those of DistributeFlow, value for value: the same status
// and, for a division that ends, the same velocities and evaluation count.
// A division that would need more steps than are kept is computed afresh by
// DistributeFlow itself.

#include "thermal/MixedPack.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace kordel {

class FlowDivisionTable {
public:
    static constexpr std::size_t kNoState = static_cast<std::size_t>(-1);
    static constexpr std::size_t kValueSlots = 6;
    // Beyond these sizes a division is computed afresh.
    static constexpr std::size_t kMostStates = std::size_t(1) << 15;
    static constexpr std::size_t kMostDrops = std::size_t(1) << 14;

    struct Division {
        Distribution distribution;
        // The remembered state the division ended in (its velocities), or
        // kNoState when it ended otherwise.
        std::size_t state = kNoState;
    };

    FlowDivisionTable(float base, std::array<PlateClass, 2> order, std::int64_t maxSteps)
    {
        restart(base, order, maxSteps);
    }

    // The table of another base velocity, in the storage of this one.
    void restart(float base, std::array<PlateClass, 2> order, std::int64_t maxSteps)
    {
        b = base;
        s = Stored(0.1L * Extended(base));
        m_order = order;
        m_maxSteps = maxSteps;
        m_states.clear();
        m_velocities.clear();
        m_w.clear();
        for (std::vector<float>& drops : m_drops)
            drops.clear();
        m_rising = true;
        m_near = 1;
        m_counted = 0;
        m_note = 0;
        if (m_apartUsed)
            std::fill(m_apart.begin(), m_apart.end(), Apart{});
        m_apartUsed = false;
        m_apartHints = {0, 0, 0};
        m_dropsRise = {true, true, true};
        State start;
        start.velocity = {b, b, b};
        m_states.push_back(start);
        m_velocities.push_back(start.velocity);
        m_w.push_back(b);
    }

    float base() const { return b; }

    // DistributeFlow(g, b, channels, areaLow, density, dp, order, maxSteps).
    // dp must be the same function on every call of one table.
    template <class PressureDrop>
    Division divide(float g, const PerClass& channels, float areaLow, float density, PressureDrop&& dp)
    {
        Division out;
        Distribution& r = out.distribution;
        r.velocity = {b, b, b};
        const double total = static_cast<double>(channels.low) + channels.medium + channels.high;
        if (!(static_cast<double>(g) / (total * b * static_cast<double>(areaLow) * density * 3600.0) > 1)) {
            out.state = 0;
            return out;
        }
        if (!(total > 0) || !(s > 0) || !(areaLow > 0) || !(density > 0)) {
            r.status = DistributeStatus::NoChannels;
            return out;
        }
        const auto carries = [&](const PerClass& v) {
            const double c =
                capacity(channels.low, v.low, channels.medium, v.medium, channels.high, v.high, areaLow, density);
            // g/c > 1, without the division where g and a normal c lie
            // clearly apart: far more than the division's rounding.
            const double flow = g;
            if (c >= kLeastNormal) {
                if (flow < c * (1 - kApart))
                    return true;
                if (flow > c * (1 + kApart))
                    return false;
            }
            return !(flow / c > 1);
        };
        std::size_t i = 1;
        if (m_rising && g > 0 && m_states.size() > 1) {
            // The velocities rise from step to step, so the capacity does: the
            // first state that carries the flow is found by halving.
            std::size_t last = m_states.size() - 1;
            if (m_states[last].diverged)
                --last;  // only the last state can have diverged
            if (last >= 1 && carries(m_velocities[last])) {
                // The first state that carries lies in [lo, hi]. With no
                // channel count below zero and a base above it, every state
                // from the first that carries on carries too, so the halving
                // may start from the state the table's last division ended
                // in: packs rated one after another end close to each other.
                std::size_t lo = 1, hi = last;
                if (channels.low >= 0 && channels.medium >= 0 && channels.high >= 0 && b > 0) {
                    // That state and the one beside it first: the last
                    // state carries, so a state that does not lies before it.
                    const std::size_t near = std::clamp(m_near, lo, hi);
                    if (carries(m_velocities[near])) {
                        hi = near;
                        if (near > lo) {
                            if (carries(m_velocities[near - 1]))
                                hi = near - 1;
                            else
                                lo = near;
                        }
                    } else {
                        lo = near + 1;
                        if (lo < hi) {
                            if (carries(m_velocities[lo]))
                                hi = lo;
                            else
                                ++lo;
                        }
                    }
                }
                const auto first = std::partition_point(m_velocities.begin() + static_cast<std::ptrdiff_t>(lo),
                                                        m_velocities.begin() + static_cast<std::ptrdiff_t>(hi),
                                                        [&](const PerClass& v) { return !carries(v); });
                i = static_cast<std::size_t>(first - m_velocities.begin());
                m_near = i;
            } else {
                i = last + 1;
            }
        }
        for (;; ++i) {
            if (i == m_states.size() && !extend(dp))
                return {DistributeFlow(g, b, channels, areaLow, density, dp, m_order, m_maxSteps), kNoState};
            const State& st = m_states[i];
            if (st.diverged) {
                r.status = DistributeStatus::Diverges;
                r.velocity = st.velocity;
                r.steps = st.steps;
                return out;
            }
            if (carries(st.velocity)) {
                r.velocity = st.velocity;
                r.steps = st.steps;
                out.state = i;
                return out;
            }
        }
    }

    // The velocities of state i (0: the base velocities; i: after the low
    // class's i-th step), the states before it taken as the divisions take
    // them; null when a state up to i diverged or lies beyond the kept sizes.
    // For proofs over every pack of the table: a division that ends, ends
    // in the first of its states whose velocities carry its flow.
    template <class PressureDrop>
    const PerClass* stateVelocities(std::size_t i, PressureDrop&& dp)
    {
        // Only the last state can have diverged: none is taken after it.
        while (m_states.size() <= i)
            if (m_states.back().diverged || !extend(dp))
                return nullptr;
        return m_states[i].diverged ? nullptr : &m_states[i].velocity;
    }

    // The first of the states taken so far whose velocities pass `test`, a
    // test that, once passed, stays passed as velocities rise: found by
    // halving while no class velocity falls from state to state (none falls
    // from the base velocities to the first step either), else 0 for the
    // caller to look at every state in turn. A diverged state is not
    // looked at; when no state passes, the count of the others.
    template <class Test>
    std::size_t firstTakenPassing(Test&& test) const
    {
        if (!m_rising)
            return 0;
        const std::size_t taken = m_states.back().diverged ? m_states.size() - 1 : m_states.size();
        const auto first =
            std::partition_point(m_velocities.begin(), m_velocities.begin() + static_cast<std::ptrdiff_t>(taken),
                                 [&](const PerClass& v) { return !test(v); });
        return static_cast<std::size_t>(first - m_velocities.begin());
    }

    // The low class's pressure drop at the low velocity of state i (the
    // i-th of the steps' velocities, the base's for state 0), with the dp
    // of the divisions: the drop the step after state i starts from, taken
    // once; false beyond the kept sizes. A pack pressure drop that is the
    // low class's drop at the low velocity needs no evaluation of its own.
    template <class PressureDrop>
    bool lowDrop(std::size_t i, PressureDrop&& dp, float& d)
    {
        return dropAt(PlateClass::Low, i, dp, d);
    }

    // The k-th of the steps' velocities (b, b + s, … as the steps add
    // them); false beyond the kept sizes.
    bool gridVelocity(std::size_t k, float& w) { return velocity(k, w); }
    // Class x's pressure drop at the k-th velocity, when taken so far.
    const float* takenDrop(PlateClass x, std::size_t k) const
    {
        const std::vector<float>& drops = m_drops[static_cast<std::size_t>(x)];
        return k < drops.size() ? &drops[k] : nullptr;
    }
    // Class x's pressure drop at the k-th velocity, for a proof that takes
    // drops beyond those of the states taken (not in their order): taken
    // from the table's drops where they reach k, else kept apart from
    // them, so later proofs on the table find it again. False beyond the
    // kept sizes.
    template <class PressureDrop>
    bool dropApart(PlateClass x, std::size_t k, PressureDrop& dp, float& d)
    {
        if (k >= kMostDrops)
            return false;
        const std::vector<float>& drops = m_drops[static_cast<std::size_t>(x)];
        if (k < drops.size()) {
            d = drops[k];
            return true;
        }
        if (m_apart.empty())
            m_apart.resize(kApartDrops);
        const auto key = static_cast<std::uint32_t>(3 * k + static_cast<std::size_t>(x)) + 1;
        Apart& slot = m_apart[(key * 2654435761u >> 8) & (kApartDrops - 1)];
        if (slot.key != key) {
            float w = 0;
            if (!velocity(k, w))
                return false;
            slot = {key, dp(w, x)};
            m_apartUsed = true;
        }
        d = slot.drop;
        return true;
    }
    // Where a proof's halving among class x's drops last ended.
    std::size_t& apartHint(PlateClass x) { return m_apartHints[static_cast<std::size_t>(x)]; }

    std::int64_t maxSteps() const { return m_maxSteps; }
    const std::array<PlateClass, 2>& order() const { return m_order; }

    // The step of the velocities, a tenth of the base.
    float step() const { return s; }
    // The states taken so far, the base velocities' among them.
    std::size_t stateCount() const { return m_states.size(); }
    // The states a proof over the table counts as taken: those taken so
    // far, or more where a proof found the answer the states up to one
    // would give without taking them (countStates: up to that one).
    std::size_t countedStates() const { return std::max(m_states.size(), m_counted); }
    void countStates(std::size_t count) { m_counted = std::max(m_counted, count); }
    // A proof's finding about the table that depends on its base and its
    // pressure-drop function only, kept while both stay: 0 until set.
    std::int8_t& proofNote() { return m_note; }

    // A value that depends on the velocities of a state only (a film
    // coefficient at a class velocity, say), computed once per state and
    // slot. Each slot must always be asked with the same computation.
    template <class Compute>
    float remembered(std::size_t state, std::size_t slot, Compute&& compute)
    {
        if (state == kNoState)
            return compute();
        State& st = m_states[state];
        const auto bit = static_cast<std::uint8_t>(1u << slot);
        if (!(st.known & bit)) {
            st.values[slot] = compute();
            st.known = static_cast<std::uint8_t>(st.known | bit);
        }
        return st.values[slot];
    }

private:
    struct State {
        PerClass velocity;
        std::int64_t steps = 0;  // pressure-drop evaluations up to here
        bool diverged = false;
        std::uint8_t known = 0;
        std::array<float, kValueSlots> values{};
    };

    // The carrying capacity of the channels, as DistributeFlow forms it.
    static double capacity(double nl, double wl, double nm, double wm, double nh, double wh, float areaLow,
                           float density)
    {
        return (nm * wm + nh * wh + nl * wl) * static_cast<double>(areaLow) * static_cast<double>(density) * 3600.0;
    }

    // The k-th velocity of the steps from b.
    bool velocity(std::size_t k, float& w)
    {
        if (k >= kMostDrops)
            return false;
        while (m_w.size() <= k)
            m_w.push_back(Stored(Extended(m_w.back()) + Extended(s)));
        w = m_w[k];
        return true;
    }

    // The pressure drop of class x at the k-th velocity.
    template <class PressureDrop>
    bool dropAt(PlateClass x, std::size_t k, PressureDrop& dp, float& d)
    {
        std::vector<float>& drops = m_drops[static_cast<std::size_t>(x)];
        while (drops.size() <= k) {
            float w = 0;
            if (!velocity(drops.size(), w))
                return false;
            const float value = dp(w, x);
            bool& rise = m_dropsRise[static_cast<std::size_t>(x)];
            rise = rise && value == value && (drops.empty() || value >= drops.back());
            drops.push_back(value);
        }
        d = drops[k];
        return true;
    }

    // One more step of the low class, as DistributeFlow makes it; false
    // when the step lies beyond the kept sizes.
    template <class PressureDrop>
    bool extend(PressureDrop& dp)
    {
        if (m_states.size() >= kMostStates)
            return false;
        const std::size_t j = m_states.size() - 1;  // the low velocity is the j-th of the steps
        State next;
        next.steps = m_states[j].steps;
        float dpLow = 0;
        if (!dropAt(PlateClass::Low, j, dp, dpLow))
            return false;
        ++next.steps;
        next.velocity = m_states[j].velocity;
        for (PlateClass x : m_order) {
            float wx = b;
            if (dpLow > 0) {
                // The first velocity whose pressure drop reaches the low
                // class's: found by halving among the drops known so far
                // while they rise, else (and beyond them) one by one.
                std::size_t k = 0;
                const std::vector<float>& known = m_drops[static_cast<std::size_t>(x)];
                const bool knownRise = m_dropsRise[static_cast<std::size_t>(x)] && !known.empty();
                if (knownRise && known.back() < dpLow &&
                    next.steps + static_cast<std::int64_t>(known.size()) <= m_maxSteps) {
                    // Every known drop lies below the low class's: the steps
                    // over them are counted, and the search goes on beyond them.
                    next.steps += static_cast<std::int64_t>(known.size());
                    k = known.size();
                } else if (knownRise && !(known.back() < dpLow)) {
                    const auto first =
                        std::partition_point(known.begin(), known.end(), [&](float d) { return d < dpLow; });
                    k = static_cast<std::size_t>(first - known.begin());
                    if (!velocity(k + 1, wx))
                        return false;
                    next.steps += static_cast<std::int64_t>(k) + 1;
                    if (next.steps > m_maxSteps)
                        next.diverged = true;
                    next.velocity[x] = wx;
                    if (next.diverged)
                        break;
                    continue;
                }
                for (;; ++k) {
                    float d = 0;
                    if (!dropAt(x, k, dp, d) || !velocity(k + 1, wx))
                        return false;
                    if (++next.steps > m_maxSteps) {
                        next.diverged = true;
                        break;
                    }
                    if (!(d < dpLow))
                        break;
                }
            }
            next.velocity[x] = wx;
            if (next.diverged)
                break;
        }
        if (!next.diverged) {
            float low = 0;
            if (!velocity(j + 1, low))
                return false;
            const float before = m_states[j].velocity.low;
            next.velocity.low = low;
            if (!(low > before) || next.steps > m_maxSteps)
                next.diverged = true;
        }
        if (j >= 1 && !next.diverged) {
            const PerClass& prev = m_states[j].velocity;
            m_rising = m_rising && next.velocity.low >= prev.low && next.velocity.medium >= prev.medium &&
                       next.velocity.high >= prev.high;
        }
        m_states.push_back(next);
        m_velocities.push_back(next.velocity);
        return true;
    }

    // Beyond these, g/c is taken by division: below the least normal double
    // a product's rounding is no longer relative.
    static constexpr double kLeastNormal = 0x1p-1000;
    static constexpr double kApart = 0x1p-40;

    float b = 0;
    float s = 0;
    std::size_t m_near = 1;  // the state the last halving found
    std::size_t m_counted = 0;  // countStates()
    std::int8_t m_note = 0;     // proofNote()
    // dropApart()'s drops by index and class (placed by a hash; one that
    // another took the place of is evaluated again).
    struct Apart {
        std::uint32_t key = 0;  // 3·k + class + 1, 0 when free
        float drop = 0;
    };
    static constexpr std::size_t kApartDrops = 512;
    std::vector<Apart> m_apart;
    bool m_apartUsed = false;
    std::array<std::size_t, 3> m_apartHints{0, 0, 0};
    std::array<PlateClass, 2> m_order{PlateClass::Medium, PlateClass::High};
    std::int64_t m_maxSteps = 0;
    std::vector<State> m_states;                   // [0]: before any step; [j + 1]: after step j
    std::vector<PerClass> m_velocities;            // the states' velocities, packed for the halving
    bool m_rising = true;                          // no class velocity falls from state 1 on
    std::vector<float> m_w;                        // the velocities b, b + s, … as the steps add them
    std::array<std::vector<float>, 3> m_drops;     // each class's pressure drop at m_w[k]
    std::array<bool, 3> m_dropsRise{true, true, true};  // no drop falls, none is NaN
};

// The tables of one circuit's divisions, one per base velocity, for one
// pressure-drop function: a search keeps one per circuit and resets it
// when the function changes (another pass count). The tables' storage
// stays from one reset to the next, so the searches of a design do not
// allocate it again.
class FlowDivisions {
public:
    // Forgets every table; the divisions to come use this class order.
    void reset(std::array<PlateClass, 2> order, std::int64_t maxSteps = kMostDistributionSteps)
    {
        m_used = 0;
        std::fill(m_index.begin(), m_index.end(), Entry{});
        m_bySlot.clear();
        m_order = order;
        m_maxSteps = maxSteps;
    }

    FlowDivisionTable& table(float base)
    {
        std::uint32_t key = 0;
        std::memcpy(&key, &base, sizeof key);
        if (2 * (m_used + 1) > m_index.size())
            grow();
        const std::size_t mask = m_index.size() - 1;
        for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
            Entry& e = m_index[i];
            if (e.table == kFree) {
                e = {key, static_cast<std::uint32_t>(m_used)};
                return fresh(base);
            }
            if (e.key == key)
                return *m_pool[e.table];
        }
    }

    // The table of a pack of `plates` plates (a whole count) whose base
    // velocity is `base`: the base is a function of the count within one
    // search, so the count finds the table without hashing it again.
    FlowDivisionTable& table(float plates, float base)
    {
        const auto slot = static_cast<std::size_t>(plates);
        if (!(plates >= 0) || slot >= kMostSlots)
            return table(base);
        if (slot >= m_bySlot.size())
            m_bySlot.resize(slot + 1, nullptr);
        FlowDivisionTable*& t = m_bySlot[slot];
        if (!t || t->base() != base)
            t = &table(base);
        return *t;
    }

private:
    static constexpr std::uint32_t kFree = static_cast<std::uint32_t>(-1);
    struct Entry {
        std::uint32_t key = 0;
        std::uint32_t table = kFree;  // into m_pool
    };

    static std::size_t hash(std::uint32_t key) { return (key * 0x9E3779B1u) >> 7; }

    // The next table of the pool, started on `base`.
    FlowDivisionTable& fresh(float base)
    {
        if (m_used == m_pool.size())
            m_pool.push_back(std::make_unique<FlowDivisionTable>(base, m_order, m_maxSteps));
        else
            m_pool[m_used]->restart(base, m_order, m_maxSteps);
        return *m_pool[m_used++];
    }

    // Twice the entries, the tables in them placed anew.
    void grow()
    {
        std::vector<Entry> old(std::max<std::size_t>(64, 2 * m_index.size()));
        old.swap(m_index);
        const std::size_t mask = m_index.size() - 1;
        for (const Entry& e : old) {
            if (e.table == kFree)
                continue;
            std::size_t i = hash(e.key) & mask;
            while (m_index[i].table != kFree)
                i = (i + 1) & mask;
            m_index[i] = e;
        }
    }

    std::array<PlateClass, 2> m_order{PlateClass::Medium, PlateClass::High};
    std::int64_t m_maxSteps = 20'000'000;
    std::vector<std::unique_ptr<FlowDivisionTable>> m_pool;  // the tables in use first, then the spare ones
    std::size_t m_used = 0;
    std::vector<Entry> m_index;  // open addressing by the base's bits; a power of two long
    static constexpr std::size_t kMostSlots = std::size_t(1) << 20;
    std::vector<FlowDivisionTable*> m_bySlot;  // by plate count; the pool's tables stay put
};

}  // namespace kordel
