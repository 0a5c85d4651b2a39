// The field tables of the five effect configurations, the modulation routes
// and the lists. Each row: name, block, bus (0-based; -1 none), bit, width,
// units bit, units width, storage, two's-complement limit, min, max,
// {function, page, pot}, units pot, type row, type mask.

#include "model/effect.h"

namespace vantor {

namespace {

// Rows for configuration 0. Fields are packed back to back from bit 74, which is where the 4-bit
// configuration field at bit 70 ends. Each row's bit is the previous row's bit plus its width:
// 74+3=77, 106+2=108 and 108+8=116. Several rows share one bit and differ only in type mask. For
// example, Speed, Resn Tune and Detune all start at bit 77, so only one of them can be in effect
// for a given type value.
const EffectField kConfig0[] = {
    {"Pitch type", EffectBlock::Pitch, 0, 74, 3, -1, 0, EffectStore::Value, 0, 0, 5, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Speed", EffectBlock::Pitch, 0, 77, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 1}, -1, 0, 0x0F},
    {"Pitch: Resn Tune", EffectBlock::Pitch, 0, 77, 7, -1, 0, EffectStore::Value, 0, 0, 60, {0, 1, 0}, -1, 0, 0x20},
    {"Pitch: Detune", EffectBlock::Pitch, 0, 77, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {0, 1, 0}, -1, 0, 0x10},
    {"Pitch: Shape", EffectBlock::Pitch, 0, 84, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 1, 0}, -1, 0, 0x0F},
    {"Pitch: Depth", EffectBlock::Pitch, 0, 85, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 0, 0x0F},
    {"Pitch: Resn Decay", EffectBlock::Pitch, 0, 85, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 0, 0x20},
    {"Pitch: Feedback", EffectBlock::Pitch, 0, 92, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 3}, -1, 0, 0x0F},
    {"Pitch: Pitch Mix", EffectBlock::Pitch, 0, 99, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Delay type", EffectBlock::Delay, 0, 106, 2, -1, 0, EffectStore::Value, 0, 0, 2, {4, 0, 0}, -1, -1, 0xFF},
    {"Delay: Input", EffectBlock::Delay, 0, 108, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {4, 1, 0}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 0, 116, 7, 123, 4, EffectStore::Value, 0, 0, 799, {4, 1, 1}, 2, 9, 0x01},
    {"Delay: L Delay", EffectBlock::Delay, 0, 116, 7, 123, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 9, 0x02},
    {"Delay: Delay", EffectBlock::Delay, 0, 116, 7, 123, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 9, 0x04},
    {"Delay: R Delay", EffectBlock::Delay, 0, 127, 6, 133, 4, EffectStore::Value, 0, 0, 399, {4, 2, 1}, 2, 9, 0x02},
    {"Delay: Feedback", EffectBlock::Delay, 0, 137, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 9, 0x05},
    {"Delay: L Feedback", EffectBlock::Delay, 0, 137, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 9, 0x02},
    {"Delay: R Feedback", EffectBlock::Delay, 0, 144, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 2, 3}, -1, 9, 0x02},
    {"Delay: Delay Mix", EffectBlock::Delay, 0, 151, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 1}, -1, -1, 0xFF},
    {"Reverb type", EffectBlock::Reverb, 0, 158, 4, -1, 0, EffectStore::Value, 0, 0, 6, {3, 1, 0}, -1, -1, 0xFF},
    {"Reverb input 1 source", EffectBlock::Reverb, 0, 162, 1, -1, 0, EffectStore::Value, 0, 0, 1, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb input 2 source", EffectBlock::Reverb, 0, 163, 2, -1, 0, EffectStore::Value, 0, 0, 2, {3, 0, 1}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 0, 165, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 2}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 0, 173, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 3}, -1, -1, 0xFF},
    {"Reverb: PreDelay", EffectBlock::Reverb, 0, 180, 5, 185, 4, EffectStore::Value, 0, 0, 299, {3, 1, 1}, 2, -1, 0xFF},
    {"Reverb: Input Premix", EffectBlock::Reverb, 0, 189, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 1, 3}, -1, -1, 0xFF},
    {"Reverb: Input Filter", EffectBlock::Reverb, 0, 197, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 0}, -1, -1, 0xFF},
    {"Reverb: Decay Time", EffectBlock::Reverb, 0, 204, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 1}, -1, -1, 0xFF},
    {"Reverb: Diffusion", EffectBlock::Reverb, 0, 211, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 2}, -1, -1, 0xFF},
    {"Reverb: Density", EffectBlock::Reverb, 0, 218, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 0}, -1, -1, 0xFF},
    {"Reverb: Low Decay", EffectBlock::Reverb, 0, 225, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 2}, -1, -1, 0xFF},
    {"Reverb: High Decay", EffectBlock::Reverb, 0, 232, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 3}, -1, -1, 0xFF},
    {"Reverb: Reverb Mix", EffectBlock::Reverb, 0, 239, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 2}, -1, -1, 0xFF},
    {"Pitch type", EffectBlock::Pitch, 1, 246, 3, -1, 0, EffectStore::Value, 0, 0, 5, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Speed", EffectBlock::Pitch, 1, 249, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 1}, -1, 33, 0x0F},
    {"Pitch: Resn Tune", EffectBlock::Pitch, 1, 249, 7, -1, 0, EffectStore::Value, 0, 0, 60, {0, 1, 0}, -1, 33, 0x20},
    {"Pitch: Detune", EffectBlock::Pitch, 1, 249, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {0, 1, 0}, -1, 33, 0x10},
    {"Pitch: Shape", EffectBlock::Pitch, 1, 256, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 1, 0}, -1, 33, 0x0F},
    {"Pitch: Depth", EffectBlock::Pitch, 1, 257, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 33, 0x0F},
    {"Pitch: Resn Decay", EffectBlock::Pitch, 1, 257, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 33, 0x20},
    {"Pitch: Feedback", EffectBlock::Pitch, 1, 264, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 3}, -1, 33, 0x0F},
    {"Pitch: Pitch Mix", EffectBlock::Pitch, 1, 271, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Delay type", EffectBlock::Delay, 1, 278, 2, -1, 0, EffectStore::Value, 0, 0, 2, {4, 0, 0}, -1, -1, 0xFF},
    {"Delay: Input", EffectBlock::Delay, 1, 280, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {4, 1, 0}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 1, 288, 7, 295, 4, EffectStore::Value, 0, 0, 799, {4, 1, 1}, 2, 42, 0x01},
    {"Delay: L Delay", EffectBlock::Delay, 1, 288, 7, 295, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 42, 0x02},
    {"Delay: Delay", EffectBlock::Delay, 1, 288, 7, 295, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 42, 0x04},
    {"Delay: R Delay", EffectBlock::Delay, 1, 299, 6, 305, 4, EffectStore::Value, 0, 0, 399, {4, 2, 1}, 2, 42, 0x02},
    {"Delay: Feedback", EffectBlock::Delay, 1, 309, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 42, 0x05},
    {"Delay: L Feedback", EffectBlock::Delay, 1, 309, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 42, 0x02},
    {"Delay: R Feedback", EffectBlock::Delay, 1, 316, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 2, 3}, -1, 42, 0x02},
    {"Delay: Delay Mix", EffectBlock::Delay, 1, 323, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 1}, -1, -1, 0xFF},
    {"Reverb input 1 source", EffectBlock::Reverb, 1, 330, 1, -1, 0, EffectStore::Value, 0, 0, 1, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb input 2 source", EffectBlock::Reverb, 1, 331, 2, -1, 0, EffectStore::Value, 0, 0, 2, {3, 0, 1}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 1, 333, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 2}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 1, 341, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 3}, -1, -1, 0xFF},
    {"Pitch type", EffectBlock::Pitch, 2, 348, 2, -1, 0, EffectStore::Value, 0, 0, 2, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Speed", EffectBlock::Pitch, 2, 350, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 1}, -1, 56, 0x03},
    {"Pitch: Resn Tune", EffectBlock::Pitch, 2, 350, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 0, 2}, -1, 56, 0x04},
    {"Pitch: Shape", EffectBlock::Pitch, 2, 357, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 0, 2}, -1, 56, 0x03},
    {"Pitch: Depth", EffectBlock::Pitch, 2, 358, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 56, 0x03},
    {"Pitch: Resn Decay", EffectBlock::Pitch, 2, 358, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 56, 0x04},
    {"Pitch: Feedback", EffectBlock::Pitch, 2, 365, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 3}, -1, 56, 0x03},
    {"Pitch: Pitch Mix", EffectBlock::Pitch, 2, 372, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Delay: Input", EffectBlock::Delay, 2, 379, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {4, 0, 0}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 2, 387, 7, 394, 4, EffectStore::Value, 0, 0, 799, {4, 0, 1}, 2, -1, 0xFF},
    {"Delay: Feedback", EffectBlock::Delay, 2, 398, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 0, 3}, -1, -1, 0xFF},
    {"Delay: Delay Mix", EffectBlock::Delay, 2, 405, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 1}, -1, -1, 0xFF},
    {"Reverb input 1 source", EffectBlock::Reverb, 2, 412, 1, -1, 0, EffectStore::Value, 0, 0, 1, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb input 2 source", EffectBlock::Reverb, 2, 413, 2, -1, 0, EffectStore::Value, 0, 0, 2, {3, 0, 1}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 2, 415, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 2}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 2, 423, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 3}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 3, 430, 7, 437, 4, EffectStore::Value, 0, 0, 799, {4, 0, 1}, 2, -1, 0xFF},
    {"Delay: Feedback", EffectBlock::Delay, 3, 441, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 0, 3}, -1, -1, 0xFF},
    {"Delay: Delay Mix", EffectBlock::Delay, 3, 448, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 3, 455, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 3, 463, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 2}, -1, -1, 0xFF},
};

// Rows for configuration 1. No row has a type row, and every mask is 0xFF, so each row applies
// whatever type is selected. The packing again starts at bit 74: 74+7=81, 81+4=85, 85+7=92. The
// table ends at 305+7=312, well short of the mod rows at bit 470.
const EffectField kConfig1[] = {
    {"Delay: Delay", EffectBlock::Delay, 0, 74, 7, 81, 4, EffectStore::Value, 0, 0, 1199, {4, 0, 1}, 2, -1, 0xFF},
    {"Delay: Feedback", EffectBlock::Delay, 0, 85, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 0, 3}, -1, -1, 0xFF},
    {"Delay: Delay Mix", EffectBlock::Delay, 0, 92, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Input Level", EffectBlock::Pitch, 0, 99, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 0, 2}, -1, -1, 0xFF},
    {"Pitch type", EffectBlock::Pitch, 0, 106, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Speed", EffectBlock::Pitch, 0, 107, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 1}, -1, -1, 0xFF},
    {"Pitch: Shape", EffectBlock::Pitch, 0, 114, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 1, 0}, -1, -1, 0xFF},
    {"Pitch: Depth", EffectBlock::Pitch, 0, 115, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, -1, 0xFF},
    {"Pitch: Pitch Mix", EffectBlock::Pitch, 0, 122, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 1}, -1, -1, 0xFF},
    {"Reverb type", EffectBlock::Reverb, 0, 129, 4, -1, 0, EffectStore::Value, 0, 0, 6, {3, 1, 0}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 0, 133, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb: PreDelay", EffectBlock::Reverb, 0, 140, 5, 145, 4, EffectStore::Value, 0, 0, 299, {3, 1, 1}, 2, -1, 0xFF},
    {"Reverb: Input Premix", EffectBlock::Reverb, 0, 149, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 1, 3}, -1, -1, 0xFF},
    {"Reverb: Input Filter", EffectBlock::Reverb, 0, 157, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 0}, -1, -1, 0xFF},
    {"Reverb: Decay Time", EffectBlock::Reverb, 0, 164, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 1}, -1, -1, 0xFF},
    {"Reverb: Diffusion", EffectBlock::Reverb, 0, 171, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 2}, -1, -1, 0xFF},
    {"Reverb: Density", EffectBlock::Reverb, 0, 178, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 0}, -1, -1, 0xFF},
    {"Reverb: Low Decay", EffectBlock::Reverb, 0, 185, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 2}, -1, -1, 0xFF},
    {"Reverb: High Decay", EffectBlock::Reverb, 0, 192, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 3}, -1, -1, 0xFF},
    {"Reverb: Reverb Mix", EffectBlock::Reverb, 0, 199, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 2}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 1, 206, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Speed", EffectBlock::Pitch, 2, 213, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 0, 1}, -1, -1, 0xFF},
    {"Pitch: Shape", EffectBlock::Pitch, 2, 220, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Depth", EffectBlock::Pitch, 2, 221, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 0, 2}, -1, -1, 0xFF},
    {"Reverb type", EffectBlock::Reverb, 2, 228, 4, -1, 0, EffectStore::Value, 0, 0, 6, {3, 1, 0}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 2, 232, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb: PreDelay", EffectBlock::Reverb, 2, 239, 5, 244, 4, EffectStore::Value, 0, 0, 299, {3, 1, 1}, 2, -1, 0xFF},
    {"Reverb: Input Premix", EffectBlock::Reverb, 2, 248, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 1, 3}, -1, -1, 0xFF},
    {"Reverb: Input Filter", EffectBlock::Reverb, 2, 256, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 0}, -1, -1, 0xFF},
    {"Reverb: Decay Time", EffectBlock::Reverb, 2, 263, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 1}, -1, -1, 0xFF},
    {"Reverb: Diffusion", EffectBlock::Reverb, 2, 270, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 2}, -1, -1, 0xFF},
    {"Reverb: Density", EffectBlock::Reverb, 2, 277, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 0}, -1, -1, 0xFF},
    {"Reverb: Low Decay", EffectBlock::Reverb, 2, 284, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 2}, -1, -1, 0xFF},
    {"Reverb: High Decay", EffectBlock::Reverb, 2, 291, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 3}, -1, -1, 0xFF},
    {"Reverb: Reverb Mix", EffectBlock::Reverb, 2, 298, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 3, 305, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 0}, -1, -1, 0xFF},
};

// Rows for configuration 2. Unlike configurations 0, 1, 3 and 4, the first row starts at bit 77,
// and no row here describes bits 74–76. From the bus 1 Pitch type row onward, the bits (246 to
// 469) match configuration 0 exactly. Because the bus 0 section above has fewer rows, the type
// rows become 22, 31 and 45 instead of 33, 42 and 56.
const EffectField kConfig2[] = {
    {"Pitch: Lezl Speed", EffectBlock::Pitch, 0, 77, 7, -1, 0, EffectStore::Value, 0, 0, 1, {0, 0, 1}, -1, -1, 0xFF},
    {"Pitch: Lezl Motor", EffectBlock::Pitch, 0, 84, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Lezl Horn", EffectBlock::Pitch, 0, 85, 7, -1, 0, EffectStore::Twos, 10, -6, 6, {0, 0, 2}, -1, -1, 0xFF},
    {"Pitch: Lezlie Mix", EffectBlock::Pitch, 0, 99, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Delay: Input", EffectBlock::Delay, 0, 108, 8, -1, 0, EffectStore::Value, 0, 0, 99, {4, 0, 0}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 0, 116, 7, 123, 4, EffectStore::Value, 0, 0, 799, {4, 0, 1}, 2, -1, 0xFF},
    {"Delay: Feedback", EffectBlock::Delay, 0, 137, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 0, 3}, -1, -1, 0xFF},
    {"Delay: Delay Mix", EffectBlock::Delay, 0, 151, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 1}, -1, -1, 0xFF},
    {"Reverb type", EffectBlock::Reverb, 0, 158, 4, -1, 0, EffectStore::Value, 0, 0, 6, {3, 1, 0}, -1, -1, 0xFF},
    {"Reverb input 1 source", EffectBlock::Reverb, 0, 162, 1, -1, 0, EffectStore::Value, 0, 0, 1, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb input 2 source", EffectBlock::Reverb, 0, 163, 2, -1, 0, EffectStore::Value, 0, 0, 2, {3, 0, 1}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 0, 165, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 2}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 0, 173, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 3}, -1, -1, 0xFF},
    {"Reverb: PreDelay", EffectBlock::Reverb, 0, 180, 5, 185, 4, EffectStore::Value, 0, 0, 299, {3, 1, 1}, 2, -1, 0xFF},
    {"Reverb: Input Premix", EffectBlock::Reverb, 0, 189, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 1, 3}, -1, -1, 0xFF},
    {"Reverb: Input Filter", EffectBlock::Reverb, 0, 197, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 0}, -1, -1, 0xFF},
    {"Reverb: Decay Time", EffectBlock::Reverb, 0, 204, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 1}, -1, -1, 0xFF},
    {"Reverb: Diffusion", EffectBlock::Reverb, 0, 211, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 2}, -1, -1, 0xFF},
    {"Reverb: Density", EffectBlock::Reverb, 0, 218, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 0}, -1, -1, 0xFF},
    {"Reverb: Low Decay", EffectBlock::Reverb, 0, 225, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 2}, -1, -1, 0xFF},
    {"Reverb: High Decay", EffectBlock::Reverb, 0, 232, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 3}, -1, -1, 0xFF},
    {"Reverb: Reverb Mix", EffectBlock::Reverb, 0, 239, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 2}, -1, -1, 0xFF},
    {"Pitch type", EffectBlock::Pitch, 1, 246, 3, -1, 0, EffectStore::Value, 0, 0, 5, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Speed", EffectBlock::Pitch, 1, 249, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 1}, -1, 22, 0x0F},
    {"Pitch: Resn Tune", EffectBlock::Pitch, 1, 249, 7, -1, 0, EffectStore::Value, 0, 0, 60, {0, 1, 0}, -1, 22, 0x20},
    {"Pitch: Detune", EffectBlock::Pitch, 1, 249, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {0, 1, 0}, -1, 22, 0x10},
    {"Pitch: Shape", EffectBlock::Pitch, 1, 256, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 1, 0}, -1, 22, 0x0F},
    {"Pitch: Depth", EffectBlock::Pitch, 1, 257, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 22, 0x0F},
    {"Pitch: Resn Decay", EffectBlock::Pitch, 1, 257, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 22, 0x20},
    {"Pitch: Feedback", EffectBlock::Pitch, 1, 264, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 3}, -1, 22, 0x0F},
    {"Pitch: Pitch Mix", EffectBlock::Pitch, 1, 271, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Delay type", EffectBlock::Delay, 1, 278, 2, -1, 0, EffectStore::Value, 0, 0, 2, {4, 0, 0}, -1, -1, 0xFF},
    {"Delay: Input", EffectBlock::Delay, 1, 280, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {4, 1, 0}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 1, 288, 7, 295, 4, EffectStore::Value, 0, 0, 799, {4, 1, 1}, 2, 31, 0x01},
    {"Delay: L Delay", EffectBlock::Delay, 1, 288, 7, 295, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 31, 0x02},
    {"Delay: Delay", EffectBlock::Delay, 1, 288, 7, 295, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 31, 0x04},
    {"Delay: R Delay", EffectBlock::Delay, 1, 299, 6, 305, 4, EffectStore::Value, 0, 0, 399, {4, 2, 1}, 2, 31, 0x02},
    {"Delay: Feedback", EffectBlock::Delay, 1, 309, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 31, 0x05},
    {"Delay: L Feedback", EffectBlock::Delay, 1, 309, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 31, 0x02},
    {"Delay: R Feedback", EffectBlock::Delay, 1, 316, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 2, 3}, -1, 31, 0x02},
    {"Delay: Delay Mix", EffectBlock::Delay, 1, 323, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 1}, -1, -1, 0xFF},
    {"Reverb input 1 source", EffectBlock::Reverb, 1, 330, 1, -1, 0, EffectStore::Value, 0, 0, 1, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb input 2 source", EffectBlock::Reverb, 1, 331, 2, -1, 0, EffectStore::Value, 0, 0, 2, {3, 0, 1}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 1, 333, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 2}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 1, 341, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 3}, -1, -1, 0xFF},
    {"Pitch type", EffectBlock::Pitch, 2, 348, 2, -1, 0, EffectStore::Value, 0, 0, 2, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Speed", EffectBlock::Pitch, 2, 350, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 1}, -1, 45, 0x03},
    {"Pitch: Resn Tune", EffectBlock::Pitch, 2, 350, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 0, 2}, -1, 45, 0x04},
    {"Pitch: Shape", EffectBlock::Pitch, 2, 357, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 0, 2}, -1, 45, 0x03},
    {"Pitch: Depth", EffectBlock::Pitch, 2, 358, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 45, 0x03},
    {"Pitch: Resn Decay", EffectBlock::Pitch, 2, 358, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 45, 0x04},
    {"Pitch: Feedback", EffectBlock::Pitch, 2, 365, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 3}, -1, 45, 0x03},
    {"Pitch: Pitch Mix", EffectBlock::Pitch, 2, 372, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Delay: Input", EffectBlock::Delay, 2, 379, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {4, 0, 0}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 2, 387, 7, 394, 4, EffectStore::Value, 0, 0, 799, {4, 0, 1}, 2, -1, 0xFF},
    {"Delay: Feedback", EffectBlock::Delay, 2, 398, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 0, 3}, -1, -1, 0xFF},
    {"Delay: Delay Mix", EffectBlock::Delay, 2, 405, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 1}, -1, -1, 0xFF},
    {"Reverb input 1 source", EffectBlock::Reverb, 2, 412, 1, -1, 0, EffectStore::Value, 0, 0, 1, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb input 2 source", EffectBlock::Reverb, 2, 413, 2, -1, 0, EffectStore::Value, 0, 0, 2, {3, 0, 1}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 2, 415, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 2}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 2, 423, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 3}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 3, 430, 7, 437, 4, EffectStore::Value, 0, 0, 799, {4, 0, 1}, 2, -1, 0xFF},
    {"Delay: Feedback", EffectBlock::Delay, 3, 441, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 0, 3}, -1, -1, 0xFF},
    {"Delay: Delay Mix", EffectBlock::Delay, 3, 448, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 3, 455, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 3, 463, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 2}, -1, -1, 0xFF},
};

// Rows for configuration 3. Positions 0 through 55 match configuration 0 row for row, including
// type rows 0, 9, 33 and 42. After the bus 1 reverb rows come four EQ rows with bus -1, since they
// belong to no bus.
const EffectField kConfig3[] = {
    {"Pitch type", EffectBlock::Pitch, 0, 74, 3, -1, 0, EffectStore::Value, 0, 0, 5, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Speed", EffectBlock::Pitch, 0, 77, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 1}, -1, 0, 0x0F},
    {"Pitch: Resn Tune", EffectBlock::Pitch, 0, 77, 7, -1, 0, EffectStore::Value, 0, 0, 60, {0, 1, 0}, -1, 0, 0x20},
    {"Pitch: Detune", EffectBlock::Pitch, 0, 77, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {0, 1, 0}, -1, 0, 0x10},
    {"Pitch: Shape", EffectBlock::Pitch, 0, 84, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 1, 0}, -1, 0, 0x0F},
    {"Pitch: Depth", EffectBlock::Pitch, 0, 85, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 0, 0x0F},
    {"Pitch: Resn Decay", EffectBlock::Pitch, 0, 85, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 0, 0x20},
    {"Pitch: Feedback", EffectBlock::Pitch, 0, 92, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 3}, -1, 0, 0x0F},
    {"Pitch: Pitch Mix", EffectBlock::Pitch, 0, 99, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Delay type", EffectBlock::Delay, 0, 106, 2, -1, 0, EffectStore::Value, 0, 0, 2, {4, 0, 0}, -1, -1, 0xFF},
    {"Delay: Input", EffectBlock::Delay, 0, 108, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {4, 1, 0}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 0, 116, 7, 123, 4, EffectStore::Value, 0, 0, 799, {4, 1, 1}, 2, 9, 0x01},
    {"Delay: L Delay", EffectBlock::Delay, 0, 116, 7, 123, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 9, 0x02},
    {"Delay: Delay", EffectBlock::Delay, 0, 116, 7, 123, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 9, 0x04},
    {"Delay: R Delay", EffectBlock::Delay, 0, 127, 6, 133, 4, EffectStore::Value, 0, 0, 399, {4, 2, 1}, 2, 9, 0x02},
    {"Delay: Feedback", EffectBlock::Delay, 0, 137, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 9, 0x05},
    {"Delay: L Feedback", EffectBlock::Delay, 0, 137, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 9, 0x02},
    {"Delay: R Feedback", EffectBlock::Delay, 0, 144, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 2, 3}, -1, 9, 0x02},
    {"Delay: Delay Mix", EffectBlock::Delay, 0, 151, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 1}, -1, -1, 0xFF},
    {"Reverb type", EffectBlock::Reverb, 0, 158, 4, -1, 0, EffectStore::Value, 0, 0, 6, {3, 1, 0}, -1, -1, 0xFF},
    {"Reverb input 1 source", EffectBlock::Reverb, 0, 162, 1, -1, 0, EffectStore::Value, 0, 0, 1, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb input 2 source", EffectBlock::Reverb, 0, 163, 2, -1, 0, EffectStore::Value, 0, 0, 2, {3, 0, 1}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 0, 165, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 2}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 0, 173, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 3}, -1, -1, 0xFF},
    {"Reverb: PreDelay", EffectBlock::Reverb, 0, 180, 5, 185, 4, EffectStore::Value, 0, 0, 299, {3, 1, 1}, 2, -1, 0xFF},
    {"Reverb: Input Premix", EffectBlock::Reverb, 0, 189, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 1, 3}, -1, -1, 0xFF},
    {"Reverb: Input Filter", EffectBlock::Reverb, 0, 197, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 0}, -1, -1, 0xFF},
    {"Reverb: Decay Time", EffectBlock::Reverb, 0, 204, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 1}, -1, -1, 0xFF},
    {"Reverb: Diffusion", EffectBlock::Reverb, 0, 211, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 2}, -1, -1, 0xFF},
    {"Reverb: Density", EffectBlock::Reverb, 0, 218, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 0}, -1, -1, 0xFF},
    {"Reverb: Low Decay", EffectBlock::Reverb, 0, 225, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 2}, -1, -1, 0xFF},
    {"Reverb: High Decay", EffectBlock::Reverb, 0, 232, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 3}, -1, -1, 0xFF},
    {"Reverb: Reverb Mix", EffectBlock::Reverb, 0, 239, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 2}, -1, -1, 0xFF},
    {"Pitch type", EffectBlock::Pitch, 1, 246, 3, -1, 0, EffectStore::Value, 0, 0, 5, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Speed", EffectBlock::Pitch, 1, 249, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 1}, -1, 33, 0x0F},
    {"Pitch: Resn Tune", EffectBlock::Pitch, 1, 249, 7, -1, 0, EffectStore::Value, 0, 0, 60, {0, 1, 0}, -1, 33, 0x20},
    {"Pitch: Detune", EffectBlock::Pitch, 1, 249, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {0, 1, 0}, -1, 33, 0x10},
    {"Pitch: Shape", EffectBlock::Pitch, 1, 256, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 1, 0}, -1, 33, 0x0F},
    {"Pitch: Depth", EffectBlock::Pitch, 1, 257, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 33, 0x0F},
    {"Pitch: Resn Decay", EffectBlock::Pitch, 1, 257, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 33, 0x20},
    {"Pitch: Feedback", EffectBlock::Pitch, 1, 264, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 3}, -1, 33, 0x0F},
    {"Pitch: Pitch Mix", EffectBlock::Pitch, 1, 271, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Delay type", EffectBlock::Delay, 1, 278, 2, -1, 0, EffectStore::Value, 0, 0, 2, {4, 0, 0}, -1, -1, 0xFF},
    {"Delay: Input", EffectBlock::Delay, 1, 280, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {4, 1, 0}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 1, 288, 7, 295, 4, EffectStore::Value, 0, 0, 799, {4, 1, 1}, 2, 42, 0x01},
    {"Delay: L Delay", EffectBlock::Delay, 1, 288, 7, 295, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 42, 0x02},
    {"Delay: Delay", EffectBlock::Delay, 1, 288, 7, 295, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 42, 0x04},
    {"Delay: R Delay", EffectBlock::Delay, 1, 299, 6, 305, 4, EffectStore::Value, 0, 0, 399, {4, 2, 1}, 2, 42, 0x02},
    {"Delay: Feedback", EffectBlock::Delay, 1, 309, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 42, 0x05},
    {"Delay: L Feedback", EffectBlock::Delay, 1, 309, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 42, 0x02},
    {"Delay: R Feedback", EffectBlock::Delay, 1, 316, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 2, 3}, -1, 42, 0x02},
    {"Delay: Delay Mix", EffectBlock::Delay, 1, 323, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 1}, -1, -1, 0xFF},
    {"Reverb input 1 source", EffectBlock::Reverb, 1, 330, 1, -1, 0, EffectStore::Value, 0, 0, 1, {3, 0, 0}, -1, -1, 0xFF},
    {"Reverb input 2 source", EffectBlock::Reverb, 1, 331, 2, -1, 0, EffectStore::Value, 0, 0, 2, {3, 0, 1}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 1, 333, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 2}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 1, 341, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 3}, -1, -1, 0xFF},
    {"EQ low frequency", EffectBlock::Eq, -1, 350, 3, -1, 0, EffectStore::Value, 0, 0, 5, {6, 0, 0}, -1, -1, 0xFF},
    {"EQ low gain", EffectBlock::Eq, -1, 358, 4, -1, 0, EffectStore::Value, 0, 0, 12, {6, 0, 1}, -1, -1, 0xFF},
    {"EQ high frequency", EffectBlock::Eq, -1, 365, 3, -1, 0, EffectStore::Value, 0, 0, 7, {6, 0, 2}, -1, -1, 0xFF},
    {"EQ high gain", EffectBlock::Eq, -1, 372, 4, -1, 0, EffectStore::Value, 0, 0, 9, {6, 0, 3}, -1, -1, 0xFF},
};

// Rows for configuration 4. Pitch, delay and reverb exist only on bus 0, alongside Overdrive,
// Lezlie and Eq rows that use bus -1. Type rows are 0 (Pitch type) and 8 (Delay type). Row order
// is not bit order: Overdrive type at 357 sits between EQ rows, and Lezlie mix at 341 comes last,
// after bit 398. Any code needing bit order must sort rather than trust row order.
const EffectField kConfig4[] = {
    {"Pitch type", EffectBlock::Pitch, 0, 74, 2, -1, 0, EffectStore::Value, 0, 0, 2, {0, 0, 0}, -1, -1, 0xFF},
    {"Pitch: Speed", EffectBlock::Pitch, 0, 77, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 1}, -1, 0, 0x03},
    {"Pitch: Resn Tune", EffectBlock::Pitch, 0, 77, 6, -1, 0, EffectStore::Value, 0, 0, 60, {0, 1, 0}, -1, 0, 0x04},
    {"Pitch: Shape", EffectBlock::Pitch, 0, 84, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 1, 0}, -1, 0, 0x03},
    {"Pitch: Depth", EffectBlock::Pitch, 0, 85, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 0, 0x03},
    {"Pitch: Resn Decay", EffectBlock::Pitch, 0, 85, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 2}, -1, 0, 0x04},
    {"Pitch: Feedback", EffectBlock::Pitch, 0, 92, 7, -1, 0, EffectStore::Value, 0, 0, 99, {0, 1, 3}, -1, 0, 0x03},
    {"Pitch: Pitch Mix", EffectBlock::Pitch, 0, 99, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 2}, -1, -1, 0xFF},
    {"Delay type", EffectBlock::Delay, 0, 106, 2, -1, 0, EffectStore::Value, 0, 0, 2, {4, 0, 0}, -1, -1, 0xFF},
    {"Delay: Input Bal", EffectBlock::Delay, 0, 108, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {4, 0, 2}, -1, -1, 0xFF},
    {"Delay: Delay", EffectBlock::Delay, 0, 116, 7, 123, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 8, 0x05},
    {"Delay: L Delay", EffectBlock::Delay, 0, 116, 7, 123, 4, EffectStore::Value, 0, 0, 399, {4, 1, 1}, 2, 8, 0x02},
    {"Delay: R Delay", EffectBlock::Delay, 0, 127, 6, 133, 4, EffectStore::Value, 0, 0, 399, {4, 2, 1}, 2, 8, 0x02},
    {"Delay: Feedback", EffectBlock::Delay, 0, 137, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 8, 0x05},
    {"Delay: L Feedback", EffectBlock::Delay, 0, 137, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 1, 3}, -1, 8, 0x02},
    {"Delay: R Feedback", EffectBlock::Delay, 0, 144, 7, -1, 0, EffectStore::Value, 0, 0, 99, {4, 2, 3}, -1, 8, 0x02},
    {"Delay: Delay Mix", EffectBlock::Delay, 0, 151, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 3}, -1, -1, 0xFF},
    {"Reverb type", EffectBlock::Reverb, 0, 158, 4, -1, 0, EffectStore::Value, 0, 0, 6, {3, 1, 0}, -1, -1, 0xFF},
    {"Reverb input 1 source", EffectBlock::Reverb, 0, 162, 1, -1, 0, EffectStore::Value, 0, 0, 1, {3, 0, 0}, -1, -1, 0xFF},
    {"Pitch input 2", EffectBlock::Pitch, -1, 163, 2, -1, 0, EffectStore::Value, 0, 0, 3, {0, 0, 1}, -1, -1, 0xFF},
    {"Reverb: Balance", EffectBlock::Reverb, 0, 165, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 0, 2}, -1, -1, 0xFF},
    {"Reverb: Input Level", EffectBlock::Reverb, 0, 173, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 0, 3}, -1, -1, 0xFF},
    {"Reverb: PreDelay", EffectBlock::Reverb, 0, 180, 5, 185, 4, EffectStore::Value, 0, 0, 299, {3, 1, 1}, 2, -1, 0xFF},
    {"Reverb: Input Premix", EffectBlock::Reverb, 0, 189, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {3, 1, 3}, -1, -1, 0xFF},
    {"Reverb: Input Filter", EffectBlock::Reverb, 0, 197, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 0}, -1, -1, 0xFF},
    {"Reverb: Decay Time", EffectBlock::Reverb, 0, 204, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 1}, -1, -1, 0xFF},
    {"Reverb: Diffusion", EffectBlock::Reverb, 0, 211, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 2}, -1, -1, 0xFF},
    {"Reverb: Density", EffectBlock::Reverb, 0, 218, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 3, 0}, -1, -1, 0xFF},
    {"Reverb: Low Decay", EffectBlock::Reverb, 0, 225, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 2}, -1, -1, 0xFF},
    {"Reverb: High Decay", EffectBlock::Reverb, 0, 232, 7, -1, 0, EffectStore::Value, 0, 0, 99, {3, 2, 3}, -1, -1, 0xFF},
    {"Reverb: Reverb Mix", EffectBlock::Reverb, 0, 239, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Reverb input 2 source", EffectBlock::Reverb, 0, 246, 3, -1, 0, EffectStore::Value, 0, 0, 5, {3, 0, 1}, -1, -1, 0xFF},
    {"Overdrive mix", EffectBlock::Overdrive, -1, 249, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 0, 0}, -1, -1, 0xFF},
    {"Pitch input balance", EffectBlock::Pitch, -1, 280, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {0, 0, 2}, -1, -1, 0xFF},
    {"Delay: Input 2", EffectBlock::Delay, 0, 288, 3, -1, 0, EffectStore::Value, 0, 0, 5, {4, 0, 1}, -1, -1, 0xFF},
    {"Lezlie speed", EffectBlock::Lezlie, -1, 309, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 3, 1}, -1, -1, 0xFF},
    {"Lezlie horn level", EffectBlock::Lezlie, -1, 316, 7, -1, 0, EffectStore::Twos, 7, -6, 6, {0, 3, 2}, -1, -1, 0xFF},
    {"Lezlie input 2", EffectBlock::Lezlie, -1, 323, 4, -1, 0, EffectStore::Value, 0, 0, 8, {0, 2, 1}, -1, -1, 0xFF},
    {"Lezlie motor", EffectBlock::Lezlie, -1, 330, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 3, 0}, -1, -1, 0xFF},
    {"Lezlie input 1", EffectBlock::Lezlie, -1, 331, 1, -1, 0, EffectStore::Value, 0, 0, 1, {0, 2, 0}, -1, -1, 0xFF},
    {"Lezlie input balance", EffectBlock::Lezlie, -1, 333, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {0, 2, 2}, -1, -1, 0xFF},
    {"EQ low frequency", EffectBlock::Eq, -1, 350, 3, -1, 0, EffectStore::Value, 0, 0, 5, {6, 2, 0}, -1, -1, 0xFF},
    {"Overdrive type", EffectBlock::Overdrive, -1, 357, 1, -1, 0, EffectStore::Value, 0, 0, 1, {6, 0, 0}, -1, -1, 0xFF},
    {"EQ low gain", EffectBlock::Eq, -1, 358, 4, -1, 0, EffectStore::Value, 0, 0, 12, {6, 2, 1}, -1, -1, 0xFF},
    {"EQ high frequency", EffectBlock::Eq, -1, 365, 3, -1, 0, EffectStore::Value, 0, 0, 7, {6, 2, 2}, -1, -1, 0xFF},
    {"EQ high gain", EffectBlock::Eq, -1, 372, 4, -1, 0, EffectStore::Value, 0, 0, 9, {6, 2, 3}, -1, -1, 0xFF},
    {"Overdrive balance", EffectBlock::Overdrive, -1, 379, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {6, 1, 2}, -1, -1, 0xFF},
    {"Overdrive brightness", EffectBlock::Overdrive, -1, 387, 7, -1, 0, EffectStore::Value, 0, 0, 99, {6, 1, 0}, -1, -1, 0xFF},
    {"Overdrive threshold", EffectBlock::Overdrive, -1, 398, 7, -1, 0, EffectStore::Value, 0, 0, 99, {6, 0, 2}, -1, -1, 0xFF},
    {"Lezlie mix", EffectBlock::Lezlie, -1, 341, 7, -1, 0, EffectStore::Value, 0, 0, 99, {5, 1, 2}, -1, -1, 0xFF},
};

// The configuration selector, shared by all five tables and returned by effectConfigurationField.
// It is 4 bits wide at bit 70, so it ends at 74, where most tables begin. Its range of 0 to 4
// matches the cases in effectFields. A stored value of 5–15 would fit the width but yield an empty
// field span.
const EffectField kConfiguration = {
    "Configuration", EffectBlock::Configuration, -1, 70, 4, -1, 0, EffectStore::Value, 0, 0, 4, {2, 0, 0}, -1, -1, 0xFF};

// Modulation routes, the same six rows for every configuration. They are packed from bit 470:
// 470+4=474, 474+6=480, 480+8=488, and so on up to 498+8=506. Destination is 6 bits wide (0–63),
// but the destination name lists hold 37, 21, 37 and 23 entries. A caller mapping a stored
// destination to a name must check it against the returned span's size.
const EffectField kMod[] = {
    {"Mod 1 source", EffectBlock::Mod, -1, 470, 4, -1, 0, EffectStore::Value, 0, 0, 10, {1, 0, 0}, -1, -1, 0xFF},
    {"Mod 1 destination", EffectBlock::Mod, -1, 474, 6, -1, 0, EffectStore::Value, 0, 0, 63, {1, 0, 1}, -1, -1, 0xFF},
    {"Mod 1 level", EffectBlock::Mod, -1, 480, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {1, 0, 2}, -1, -1, 0xFF},
    {"Mod 2 source", EffectBlock::Mod, -1, 488, 4, -1, 0, EffectStore::Value, 0, 0, 10, {1, 1, 0}, -1, -1, 0xFF},
    {"Mod 2 destination", EffectBlock::Mod, -1, 492, 6, -1, 0, EffectStore::Value, 0, 0, 63, {1, 1, 1}, -1, -1, 0xFF},
    {"Mod 2 level", EffectBlock::Mod, -1, 498, 8, -1, 0, EffectStore::Plus99, 0, -99, 99, {1, 1, 2}, -1, -1, 0xFF},
};

// This is a compile-time guard: any configuration table that grows past kMaxEffectFields fails the
// build. kConfiguration and kMod are not checked here.
static_assert(std::size(kConfig0) <= kMaxEffectFields && std::size(kConfig1) <= kMaxEffectFields &&
              std::size(kConfig2) <= kMaxEffectFields && std::size(kConfig3) <= kMaxEffectFields &&
              std::size(kConfig4) <= kMaxEffectFields);

// Destination names shared by configurations 0 and 3, with 37 entries at indexes 0–36. A name's
// position is its index, so reordering changes what each index names. For example, index 9 is "P2
// SPEED" and index 27 is "D4 TIME".
const std::string_view kDest03[] = {
    "P1 SPEED",  "P1 DEPTH",  "P1 LEVEL",   "D1 IN BAL",  "D1 TIME",   "D1 FEEDBK",  "D1 LEVEL",  "R1 BALANCE",
    "R1 INPUT",  "P2 SPEED",  "P2 DEPTH",   "P2 LEVEL",   "D2 IN BAL", "D2 TIME",    "D2 FEEDBK", "D2 LEVEL",
    "R2 BALANCE", "R2 INPUT", "P3 SPEED",   "P3 DEPTH",   "P3 LEVEL",  "D3 IN BAL",  "D3 TIME",   "D3 FEEDBK",
    "D3 LEVEL",  "R3 BALANCE", "R3 INPUT",  "D4 TIME",    "D4 FEEDBK", "D4 LEVEL",   "R4 BALANCE", "R4 INPUT",
    "REV DECAY", "REV LO DEC", "REV HI DEC", "REV DIFFS", "REV LEVEL"};
// Destination names for configuration 1, with 21 entries. The delay names come first here (index 0
// is "D1 TIME"), while in the other lists the pitch names lead.
const std::string_view kDest1[] = {
    "D1 TIME",    "D1 FEEDBK",   "D1 LEVEL",  "P1 DEL IN", "P1 SPEED", "P1 DEPTH",   "P1 LEVEL",
    "R1 CHRS IN", "R1 DECAY",    "R1 LOW DEC", "R1 HIGH DEC", "R1 DEFFUS", "R1 LEVEL", "P3 SPEED",
    "P3 DEPTH",   "R3 CHRS IN",  "R3 DECAY",  "R3 LOW DEC", "R3 HIGH DEC", "R3 DEFFUS", "R3 LEVEL"};
// Also 37 entries, the same count as kDest03. This list differs at index 1 ("P1 MOTOR"), index 3
// ("D1 INPUT") and index 33 ("REV LOW DEC"), so configurations 0 and 2 cannot share a list.
const std::string_view kDest2[] = {
    "P1 SPEED",  "P1 MOTOR",  "P1 LEVEL",    "D1 INPUT",  "D1 TIME",   "D1 FEEDBK",  "D1 LEVEL",  "R1 BALANCE",
    "R1 INPUT",  "P2 SPEED",  "P2 DEPTH",    "P2 LEVEL",  "D2 IN BAL", "D2 TIME",    "D2 FEEDBK", "D2 LEVEL",
    "R2 BALANCE", "R2 INPUT", "P3 SPEED",    "P3 DEPTH",  "P3 LEVEL",  "D3 IN BAL",  "D3 TIME",   "D3 FEEDBK",
    "D3 LEVEL",  "R3 BALANCE", "R3 INPUT",   "D4 TIME",   "D4 FEEDBK", "D4 LEVEL",   "R4 BALANCE", "R4 INPUT",
    "REV DECAY", "REV LOW DEC", "REV HI DEC", "REV DIFFS", "REV LEVEL"};
// Destination names for configuration 4, with 23 entries. The overdrive names hold indexes 0–3 and
// the Lezlie names hold 19–22.
const std::string_view kDest4[] = {
    "OD THRESH",  "OD BRIGHT", "OD BALANCE", "OD LEVEL",   "P1 IN BAL",  "P1 SPEED",  "P1 DEPTH",  "P1 LEVEL",
    "D1 IN BAL",  "D1 TIME",   "D1 FEEDBK",  "D1 LEVEL",   "REV IN BAL", "REV INPUT", "REV DECAY", "REV LO DEC",
    "REV HI DEC", "REV DIFFS", "REV LEVEL",  "LEZ IN BAL", "LEZ LEVEL",  "LEZ SPEED", "LEZ MOTOR"};

}  // namespace

// Maps a configuration number to its row table. The returned span views a namespace-scope array,
// so it stays valid for the whole program run and can be held by callers.
std::span<const EffectField> effectFields(int configuration) {
  switch (configuration) {
    case 0: return kConfig0;
    case 1: return kConfig1;
    case 2: return kConfig2;
    case 3: return kConfig3;
    case 4: return kConfig4;
    // Any other number, including a negative one or a selector value of 5–15, yields an empty
    // span. Callers iterating it then see no fields rather than failing.
    default: return {};
  }
}

// Returns the single selector row. It is independent of configuration because the selector must be
// read before any table can be chosen.
const EffectField& effectConfigurationField() { return kConfiguration; }
// Returns the same six route rows whatever configuration is active. Only the names their
// destinations map to vary, through effectModDestinations.
std::span<const EffectField> effectModFields() { return kMod; }

// Chooses the destination name list for a configuration, with the same number range as
// effectFields. Out-of-range numbers give an empty span, so every destination index falls outside
// it.
std::span<const std::string_view> effectModDestinations(int configuration) {
  switch (configuration) {
    case 0:
    // Configurations 0 and 3 fall through to one list, even though only configuration 3's table
    // adds EQ rows.
    case 3: return kDest03;
    case 1: return kDest1;
    case 2: return kDest2;
    case 4: return kDest4;
    default: return {};
  }
}

// Finds the type-name list for one block on one bus of a configuration. It scans kTable for the
// entry whose configuration and bus both match, then returns that entry's list for Pitch, Delay or
// Reverb. Any other block, a configuration/bus pair with no entry, or an empty slot in the entry
// all yield an empty span.
std::span<const std::string_view> effectTypeList(int configuration, int bus, EffectBlock block) {
  // Each entry holds one configuration/bus pair and up to three lists, one for each block that can
  // have a type. An empty span means that block has no type list on that bus.
  struct Entry {
    int configuration, bus;
    std::span<const std::string_view> pitch, delay, reverb;
  };
  // There are 13 entries, and no configuration/bus pair repeats, so at most one entry can match.
  // Pairs such as (1,1), (1,3), (3,2) and (4,1) are absent, so every block on them gets an empty
  // list.
  static const Entry kTable[] = {
      {0, 0, kPitchTypesSix, kDelayTypes, kReverbTypes},
      {0, 1, kPitchTypesSix, kDelayTypes, {}},
      {0, 2, kPitchTypesThree, kDelayTypesMono, {}},
      {0, 3, {}, kDelayTypesMono, {}},
      {1, 0, kPitchTypesTwo, kDelayTypesMono, kReverbTypes},
      {1, 2, kPitchTypesMonoChorus, {}, kReverbTypes},
      {2, 0, kPitchTypesLezlie, kDelayTypesMono, kReverbTypes},
      {2, 1, kPitchTypesSix, kDelayTypes, {}},
      {2, 2, kPitchTypesThree, kDelayTypesMono, {}},
      {2, 3, {}, kDelayTypesMono, {}},
      {3, 0, kPitchTypesSix, kDelayTypes, kReverbTypes},
      {3, 1, kPitchTypesSix, kDelayTypes, {}},
      {4, 0, kPitchTypesThree, kDelayTypes, kReverbTypes},
  };
  // A linear scan is used; with 13 entries, order does not affect the result, because each pair
  // occurs at most once.
  for (const auto& e : kTable) {
    // Both numbers must match. For example, effectTypeList(1, 2, EffectBlock::Reverb) skips the
    // first five entries, stops at {1, 2, ...} and returns kReverbTypes.
    if (e.configuration != configuration || e.bus != bus) continue;
    if (block == EffectBlock::Pitch) return e.pitch;
    if (block == EffectBlock::Delay) return e.delay;
    // If the block is none of the three (for example Lezlie on (4, 0)), the matched entry returns
    // nothing and the loop moves on. Since no later entry repeats the pair, control reaches the
    // empty return below.
    if (block == EffectBlock::Reverb) return e.reverb;
  }
  // Reached for an unknown configuration/bus pair or an untyped block. The empty span tells
  // callers there are no type names to show.
  return {};
}

}  // namespace vantor
