// One bit per entry of a list, read 64 entries a word: a walk over thousands of entries that are
// mostly off (hidden, pooled, or with nothing to run) costs a few words, not a read per entry.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class BitList {
public:
    /// Grows or shrinks to `n` entries; new entries get `value`.
    void resize(size_t n, bool value) {
        if (n > size_ && size_ % 64) {  // the tail of the last word joins the list
            uint64_t tail = ~uint64_t(0) << (size_ % 64);
            words_.back() = value ? words_.back() | tail : words_.back() & ~tail;
        }
        words_.resize((n + 63) / 64, value ? ~uint64_t(0) : 0);
        size_ = n;
        if (n % 64) words_.back() &= ~(~uint64_t(0) << (n % 64));  // nothing past the end is on
    }

    size_t size() const { return size_; }
    bool test(size_t i) const { return (words_[i / 64] >> (i % 64)) & 1; }

    void set(size_t i, bool on) {
        uint64_t bit = uint64_t(1) << (i % 64);
        words_[i / 64] = on ? words_[i / 64] | bit : words_[i / 64] & ~bit;
    }

    /// Calls `f(i)` for each entry that is on, in order; an `f` that returns bool stops the walk by
    /// returning true. `f` may change the bits: the word is read again after each call, so an entry
    /// turned off ahead of the walk is not visited.
    template <class F>
    void forEachSet(F&& f) const {
        for (size_t w = 0; w < words_.size(); ++w) {
            uint64_t on = words_[w];
            while (on) {
                int bit = std::countr_zero(on);
                if constexpr (std::is_same_v<std::invoke_result_t<F&, size_t>, bool>) {
                    if (f(w * 64 + size_t(bit))) return;
                } else {
                    f(w * 64 + size_t(bit));
                }
                uint64_t later = bit == 63 ? 0 : ~uint64_t(0) << (bit + 1);
                on = words_[w] & later;
            }
        }
    }

private:
    std::vector<uint64_t> words_;
    size_t size_ = 0;
};

}  // namespace engine
