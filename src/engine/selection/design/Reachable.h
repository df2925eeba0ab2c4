#pragma once
// The totals of a mixed search that a pack could still reach the target
// with, as the block bound settles them.

#include "thermal/Precision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kordel::design {

// The totals below the model's limit, each settled once: could a pack of
// that total reach the target?
class Reachable {
public:
    template <class BlockCannot, class MayTry>
    void reset(Extended limit, BlockCannot&& blockCannot, MayTry&& mayTry)
    {
        m_size = limit > 0 ? static_cast<std::size_t>(std::ceil(limit)) : 0;
        m_known.assign(m_size, 0);
        m_next.assign(m_size, 0);
        m_blockCannot = std::forward<BlockCannot>(blockCannot);
        m_mayTry = std::forward<MayTry>(mayTry);
    }
    // Some total from `lowest` to below `upper` (and the limit) could
    // reach the target.
    bool from(Extended lowest, Extended upper) { return firstFrom(lowest, upper) >= 0; }
    // The least such total, or −1 when none could.
    Extended firstFrom(Extended lowest, Extended upper)
    {
        std::size_t t = lowest > 0 ? indexOf(CeilOf(lowest)) : 0;
        const std::size_t begin = t;
        const std::size_t end = upper < Extended(m_size) ? indexOf(std::max(Extended(0), CeilOf(upper))) : m_size;
        while (t < end) {
            if (m_known[t] == 0 || m_known[t] == 3)
                settle(t);
            if (m_known[t] == 1 || m_known[t] == 3)
                break;
            t = std::max(t + 1, m_next[t]);
        }
        if (t >= end)
            return -1;
        for (std::size_t i = begin; i < t; i = std::max(i + 1, m_next[i]))
            m_next[i] = t;  // every total from i to t settled as unreachable
        return Extended(static_cast<double>(t));
    }

private:
    // A whole number from 0 as an index: through double, exact below 2^53
    // (the totals lie below 2^24), and so without the extended conversion's
    // change of the rounding mode.
    static std::size_t indexOf(Extended whole)
    {
        return whole < 0x1p53L ? static_cast<std::size_t>(static_cast<double>(whole)) : static_cast<std::size_t>(whole);
    }

    // Settles total t, and with it a block from t on (up to the next
    // settled total) that the block bound clears: a block's bound is no
    // tighter than that of its first total alone, so the block grows
    // from the single total while the bound clears it. The bound is
    // tried while `mayTry` allows; a total it was not tried on counts as
    // one that could reach the target, until asked again.
    void settle(std::size_t t)
    {
        if (!m_mayTry()) {
            m_known[t] = 3;
            return;
        }
        std::size_t end = t + 1;
        while (end < m_size && (m_known[end] == 0 || m_known[end] == 3))
            ++end;
        std::size_t cleared = 0;
        for (std::size_t len = 1; t + len <= end; len *= 2) {
            if (!m_blockCannot(Extended(t), Extended(t + len - 1)))
                break;
            cleared = len;
            if (t + len == end)
                break;
            if (t + 2 * len > end && m_blockCannot(Extended(t), Extended(end - 1))) {
                cleared = end - t;
                break;
            }
        }
        if (cleared == 0) {
            m_known[t] = 1;
            return;
        }
        for (std::size_t i = t; i < t + cleared; ++i) {
            m_known[i] = 2;
            m_next[i] = t + cleared;
        }
    }

    std::size_t m_size = 0;
    std::vector<std::uint8_t> m_known;  // 0 not settled, 1 could, 2 cannot, 3 not tried
    std::vector<std::size_t> m_next;    // past a run of totals that cannot
    std::function<bool(Extended, Extended)> m_blockCannot;
    std::function<bool()> m_mayTry;
};

}  // namespace kordel::design
