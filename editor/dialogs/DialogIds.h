#pragma once

#include <cstdint>

// --- Generator dialogs, individual alignment and the element tools' dialogs
// Window layouts; each window's texts are the string list of the same number.
inline constexpr std::int32_t kDlgCrossing = 6000;
inline constexpr std::int32_t kDlgLRTurnout = 7000;
inline constexpr std::int32_t kDlgTTurnout = 8000;
inline constexpr std::int32_t kDlgCTurnout = 9000;
inline constexpr std::int32_t kDlgTurntable = 10000;
inline constexpr std::int32_t kDlgTFTable = 11000;
inline constexpr std::int32_t kDlgFindReplace = 12000;
inline constexpr std::int32_t kDlgIndAlign = 15000;
inline constexpr std::int32_t kDlgPolygon = 16000;
inline constexpr std::int32_t kDlgLine = 17000;
inline constexpr std::int32_t kDlgPolyToolScale = 18000;
inline constexpr std::int32_t kDlgElementScale = 19000;
inline constexpr std::int32_t kDlgElementSimplify = 20000;
// Text traits of the alignment rows: the radio buttons, the row number.
inline constexpr std::int16_t txtr_AlignRadio = 130;
inline constexpr std::int16_t txtr_AlignRowNumber = 137;
