#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarvelin {

/**
 * An array that grows a block at a time and never moves what it holds. A vector that
 * doubles holds its old and new storage at once and copies the lot each time; for the
 * million rows of a busy day that is tens of megabytes touched for nothing.
 */
template <typename T, unsigned kShift = 16>
class ChunkedArray {
    // A new block is left as it comes: its pages are touched only as it fills.
    static_assert(std::is_trivially_default_constructible_v<T>);

public:
    static constexpr std::size_t kChunk = std::size_t(1) << kShift;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T& operator[](std::size_t i) { return m_chunks[i >> kShift][i & (kChunk - 1)]; }
    const T& operator[](std::size_t i) const { return m_chunks[i >> kShift][i & (kChunk - 1)]; }

    void push_back(const T& value) {
        const std::size_t block = m_size >> kShift;
        const std::size_t at = m_size & (kChunk - 1);
        if (block == m_chunks.size()) {
            m_chunks.push_back(std::make_unique_for_overwrite<T[]>(block == 0 ? kFirst : kChunk));
            m_firstSize = block == 0 ? kFirst : m_firstSize;
        } else if (block == 0 && at == m_firstSize) {
            // The first block starts small and doubles up to the full size, so a quiet day
            // costs no more than its rows.
            auto larger = std::make_unique_for_overwrite<T[]>(2 * m_firstSize);
            std::memcpy(static_cast<void*>(larger.get()), m_chunks[0].get(),
                        m_firstSize * sizeof(T));
            m_chunks[0] = std::move(larger);
            m_firstSize *= 2;
        }
        m_chunks[block][at] = value;
        ++m_size;
    }

    /** Lets go of every block. */
    void release() {
        std::vector<std::unique_ptr<T[]>>().swap(m_chunks);
        m_size = 0;
    }

private:
    static constexpr std::size_t kFirst = kChunk >> 6 > 0 ? kChunk >> 6 : kChunk;
    static_assert(std::is_trivially_copyable_v<T>);

    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::size_t m_size = 0;
    std::size_t m_firstSize = 0;
};

/**
 * Byte strings kept one after another in blocks that never move, each string whole in
 * one block; a place is its block and its offset there. The blocks of another store can
 * be taken over whole, so two stores become one without copying a byte.
 */
class ChunkedBytes {
public:
    static constexpr std::size_t kBlock = std::size_t(1) << 20;
    static constexpr std::size_t kFirstBlock = std::size_t(1) << 14;

    struct Place {
        std::uint32_t block;
        std::uint32_t offset;
    };

    /** Keeps \a a and \a b one after the other. */
    Place append(std::string_view a, std::string_view b) {
        const std::size_t n = a.size() + b.size();
        if (m_blocks.size() == 1 && m_blocks[0].size < kBlock &&
            m_blocks[0].size - m_blocks[0].used < n && m_blocks[0].used + n <= kBlock) {
            // The first block starts small and doubles up to the full size; its strings keep
            // their offsets.
            Block& first = m_blocks[0];
            std::size_t size = 2 * first.size;
            while (size < first.used + n) {
                size *= 2;
            }
            size = size < kBlock ? size : kBlock;
            auto larger = std::make_unique_for_overwrite<char[]>(size);
            std::memcpy(larger.get(), first.bytes.get(), first.used);
            first.bytes = std::move(larger);
            first.size = size;
        }
        if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < n) {
            std::size_t size = m_blocks.empty() ? kFirstBlock : kBlock;
            size = size < n ? n : size;
            m_blocks.push_back(Block{std::make_unique_for_overwrite<char[]>(size), size, 0});
        }
        Block& last = m_blocks.back();
        const Place place{std::uint32_t(m_blocks.size() - 1), std::uint32_t(last.used)};
        if (!a.empty()) {
            std::memcpy(last.bytes.get() + last.used, a.data(), a.size());
        }
        if (!b.empty()) {
            std::memcpy(last.bytes.get() + last.used + a.size(), b.data(), b.size());
        }
        last.used += n;
        return place;
    }

    std::string_view at(Place place, std::size_t offset, std::size_t size) const {
        return {m_blocks[place.block].bytes.get() + place.offset + offset, size};
    }

    std::size_t blocks() const { return m_blocks.size(); }

    /** Takes over the blocks of \a other, after this store's own: a place of \a other is
        here at its block plus blocks() as it was before. */
    void takeOver(ChunkedBytes&& other) {
        for (Block& block : other.m_blocks) {
            m_blocks.push_back(std::move(block));
        }
        other.m_blocks.clear();
    }

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    std::vector<Block> m_blocks;
};

}  // namespace tarvelin
