#pragma once
// Numbered strings that come in blocks, one block for each kind of a thing (each kind of record,
// each summary period): the kind's number is the offset of its block, so a string's number is its
// number in the block of kind 0 plus the kind's number.

namespace fluvo::platform {

//! One string of every kind's block: `base` is its number for the kind numbered 0.
template <typename Kind> struct KindString
{
    int base;
    constexpr int operator()(Kind kind) const { return base + static_cast<int>(kind); }
};

} // namespace fluvo::platform
