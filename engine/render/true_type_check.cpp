/*
 * Checks that the offsets, counts and lengths in a TrueType file stay inside their tables before
 * stb_truetype follows them. CheckTrueType examines the file as a whole: it locates the tables,
 * checks their sizes, then the character map and kerning data, and returns the layout needed to
 * find outlines. CheckTrueTypeGlyph takes that layout with the same bytes and walks one glyph,
 * components included. Each count is read only after the bytes holding it are known to exist, so
 * the order of the checks matters. Failures come back as false or nullopt with the reason in
 * `error`.
 */
#include "engine/render/true_type_check.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using Offset = std::uint64_t;

// Every read below is preceded by a check that it stays inside its table; the reads still refuse to leave the
// file, so that a mistake here cannot turn into the fault it guards against.
class FontBytes {
 public:
  // Keeps a view, not a copy, so the bytes must outlive this object.
  explicit FontBytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  Offset size() const { return bytes_.size(); }
  // Past the end of the file a byte reads as 0, and the wider reads built on this one inherit
  // that.
  std::uint32_t U8(Offset at) const { return at < bytes_.size() ? bytes_[at] : 0u; }
  // Big-endian, as TrueType stores numbers: bytes 01 02 give 258.
  std::uint32_t U16(Offset at) const { return (U8(at) << 8) | U8(at + 1); }
  std::int32_t S16(Offset at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(Offset at) const { return (U16(at) << 16) | U16(at + 2); }

 private:
  std::span<const unsigned char> bytes_;
};

// A table's place in the file: [begin, end).
struct Span {
  Offset begin = 0;
  Offset end = 0;
  // Compares `size` with the room left instead of adding it to `at`, so a huge size cannot wrap
  // round. `at <= end` must come first because the subtraction is unsigned. For [100, 110), four
  // bytes fit at 106 but not at 107.
  bool Holds(Offset at, Offset size) const { return at >= begin && at <= end && size <= end - at; }
};

// Tables that stb_truetype reads, found as it finds them: the first entry with the tag, offset 0 meaning none.
struct Tables {
  Span cmap, loca, head, glyf, hhea, hmtx, kern, gpos, maxp;
};

// Also what stops a glyph that contains itself, directly or through others, from recursing without
// end.
constexpr int kMaxComponentDepth = 8;
// Points per glyph, all components included: far above any Latin glyph, low enough that baking stays quick.
constexpr int kMaxGlyphPoints = 4096;

// Returns false in every case, so a check can report and leave in one statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

bool ReadTables(const FontBytes& font, Tables& tables, std::string& error) {
  const Span file{0, font.size()};
  const std::uint32_t count = font.U16(4);
  // A 12-byte header comes before 16-byte entries, so ten tables need 172 bytes.
  if (!file.Holds(12, Offset{16} * count)) return Fail(error, "the table directory runs past the end of the file");
  struct Wanted {
    const char* tag;
    Span* span;
  };
  const Wanted wanted[] = {{"cmap", &tables.cmap}, {"loca", &tables.loca}, {"head", &tables.head},
                           {"glyf", &tables.glyf}, {"hhea", &tables.hhea}, {"hmtx", &tables.hmtx},
                           {"kern", &tables.kern}, {"GPOS", &tables.gpos}, {"maxp", &tables.maxp}};
  for (const Wanted& w : wanted) {
    for (std::uint32_t i = 0; i < count; ++i) {
      const Offset entry = 12 + Offset{16} * i;
      bool same = true;
      for (int c = 0; c < 4; ++c) same = same && font.U8(entry + c) == static_cast<unsigned char>(w.tag[c]);
      if (!same) continue;
      const Offset offset = font.U32(entry + 8);
      const Offset length = font.U32(entry + 12);
      // Offset 0 skips the bounds check because it counts as a missing table, which is refused
      // below if required and ignored by the later checks if optional.
      if (offset != 0 && !file.Holds(offset, length)) {
        return Fail(error, std::string("the '") + w.tag + "' table lies outside the file");
      }
      *w.span = {offset, offset + length};
      break;
    }
  }
  for (const Wanted& w : wanted) {
    const bool optional = w.span == &tables.kern || w.span == &tables.gpos;
    if (!optional && w.span->begin == 0) return Fail(error, std::string("the font has no '") + w.tag + "' table");
  }
  return true;
}

// Picks the one subtable that lookups will use and checks only that one, according to its format.
bool CheckCharacterMap(const FontBytes& font, const Span& cmap, std::string& error) {
  const auto bad = [&error](const std::string& what) { return Fail(error, "the character map " + what); };
  if (!cmap.Holds(cmap.begin, 4)) return bad("is too short");
  const std::uint32_t records = font.U16(cmap.begin + 2);
  if (!cmap.Holds(cmap.begin + 4, Offset{8} * records)) return bad("lists more tables than it holds");
  // The last Unicode table wins, as in stb_truetype.
  Offset map = 0;
  for (std::uint32_t i = 0; i < records; ++i) {
    const Offset record = cmap.begin + 4 + Offset{8} * i;
    const std::uint32_t platform = font.U16(record);
    const std::uint32_t encoding = font.U16(record + 2);
    // Accepts platform 0 with any encoding, and platform 3 with encoding 1 or 10.
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
      map = cmap.begin + font.U32(record + 4);
    }
  }
  if (map == 0) return bad("has no Unicode table");
  if (!cmap.Holds(map, 4)) return bad("points outside itself");
  const std::uint32_t format = font.U16(map);
  switch (format) {
    case 0:
      // Format 0 states its own length, which bounds the lookup; at least its 6-byte header must
      // be there.
      if (!cmap.Holds(map, std::max<Offset>(6, font.U16(map + 2)))) return bad("table runs past its end");
      return true;
    case 6:
      // The first test proves that the count at offset 8 can be read; the second uses it to size
      // the array of 2-byte glyph indices.
      if (!cmap.Holds(map, 10) || !cmap.Holds(map, 10 + Offset{2} * font.U16(map + 8))) {
        return bad("table runs past its end");
      }
      return true;
    case 12:
    case 13:
      // The count is a full 32-bit number, so the product needs the 64-bit Offset to avoid
      // wrapping.
      if (!cmap.Holds(map, 16) || !cmap.Holds(map, 16 + Offset{12} * font.U32(map + 12))) {
        return bad("table runs past its end");
      }
      return true;
    case 4: {
      if (!cmap.Holds(map, 14)) return bad("table runs past its end");
      // The file stores twice the number of segments, hence the halving here and in the search
      // fields below.
      const Offset segments = font.U16(map + 6) >> 1;
      // 14 header bytes, four 2-byte arrays and 2 bytes of padding after the first array: 16 + 8
      // per segment.
      if (segments == 0 || !cmap.Holds(map, 16 + 8 * segments)) return bad("table runs past its end");
      // The binary search is driven by the table's own search fields: its furthest step must stay among the
      // segments.
      const Offset searchRange = font.U16(map + 8) >> 1;
      // `searchRange` has at most 15 bits, so later steps would add nothing; the cap also keeps
      // the shift below the width of Offset.
      const Offset steps = std::min<Offset>(font.U16(map + 10), 17);
      Offset furthest = font.U16(map + 12) >> 1;
      // Adds up every forward step as if each were taken. With 5 segments and stored fields 8, 2
      // and 2, this is 1 + 2 + 1 = 4, the last segment.
      for (Offset k = 1; k <= steps; ++k) furthest += searchRange >> k;
      if (furthest >= segments) return bad("search fields do not match its segments");
      const Offset ends = map + 14;
      const Offset starts = ends + 2 * segments + 2;
      const Offset rangeOffsets = starts + 4 * segments;
      for (Offset i = 0; i < segments; ++i) {
        const Offset first = font.U16(starts + 2 * i);
        const Offset last = font.U16(ends + 2 * i);
        const Offset rangeOffset = font.U16(rangeOffsets + 2 * i);
        // A zero range offset means the glyph comes from the code point and a delta alone, without
        // reading the glyph array.
        if (rangeOffset == 0 || first > last) continue;
        // The offset counts from its own position in the file, and the segment's last code point
        // reads furthest.
        if (!cmap.Holds(rangeOffsets + 2 * i + rangeOffset + 2 * (last - first), 2)) {
          return bad("segment points past the table");
        }
      }
      return true;
    }
    default: return bad("table format " + std::to_string(format) + " is not read");
  }
}

// The nested conditions follow the reading order: each field is tested only after its bytes are
// known to exist, and a table count below one or a first subtable whose field at 8 is not 1 ends
// the check early. Pairs take 6 bytes from offset 18, so 100 pairs need 618 bytes.
bool CheckKern(const FontBytes& font, const Span& kern, std::string& error) {
  if (kern.begin == 0) return true;
  const bool whole =
      kern.Holds(kern.begin, 4) &&
      (font.U16(kern.begin + 2) < 1 ||
       (kern.Holds(kern.begin, 10) &&
        (font.U16(kern.begin + 8) != 1 ||
         (kern.Holds(kern.begin, 18) && kern.Holds(kern.begin + 18, Offset{6} * font.U16(kern.begin + 10))))));
  return whole || Fail(error, "the 'kern' table runs past its end");
}

// The highest index a coverage table can answer, -1 when stb_truetype answers none.
bool CoverageReach(const FontBytes& font, const Span& gpos, Offset coverage, std::int64_t& reach) {
  reach = -1;
  if (!gpos.Holds(coverage, 4)) return false;
  const std::uint32_t count = font.U16(coverage + 2);
  switch (font.U16(coverage)) {
    // Format 1 lists glyphs one by one, and the index is the position in the list: 5 glyphs reach
    // 4.
    case 1: reach = static_cast<std::int64_t>(count) - 1; return gpos.Holds(coverage + 4, Offset{2} * count);
    case 2:
      if (!gpos.Holds(coverage + 4, Offset{6} * count)) return false;
      for (std::uint32_t i = 0; i < count; ++i) {
        const Offset range = coverage + 4 + Offset{6} * i;
        const std::int64_t first = font.U16(range);
        const std::int64_t last = font.U16(range + 2);
        // A range of glyphs 10 to 14 that starts at index 20 reaches 24. Ranges may come in any
        // order, hence the maximum.
        if (first <= last) reach = std::max(reach, font.U16(range + 4) + last - first);
      }
      return true;
    default: return true;
  }
}

// Format 1 holds one 2-byte class per glyph after 6 bytes, format 2 holds 6-byte ranges after 4;
// other formats pass without further checks.
bool CheckClassDefinition(const FontBytes& font, const Span& gpos, Offset table) {
  if (!gpos.Holds(table, 2)) return false;
  switch (font.U16(table)) {
    case 1: return gpos.Holds(table, 6) && gpos.Holds(table + 6, Offset{2} * font.U16(table + 4));
    case 2: return gpos.Holds(table, 4) && gpos.Holds(table + 4, Offset{6} * font.U16(table + 2));
    default: return true;
  }
}

// Pair adjustments as stb_truetype reads them (value formats 4 and 0 only).
bool CheckPairAdjustment(const FontBytes& font, const Span& gpos, Offset table) {
  if (!gpos.Holds(table, 4)) return false;
  std::int64_t reach = -1;
  if (!CoverageReach(font, gpos, table + font.U16(table + 2), reach)) return false;
  if (reach < 0) return true;
  const std::uint32_t format = font.U16(table);
  if (format != 1 && format != 2) return true;
  if (!gpos.Holds(table, 8)) return false;
  // Other value formats are not read, so the data behind them is left unchecked.
  if (font.U16(table + 4) != 4 || font.U16(table + 6) != 0) return true;
  if (format == 1) {
    // Sized by what coverage can answer, not by the table's own pair set count, because the
    // coverage index selects the offset.
    if (!gpos.Holds(table, 10) || !gpos.Holds(table + 10, Offset{2} * static_cast<Offset>(reach + 1))) return false;
    const std::uint32_t pairSets = font.U16(table + 8);
    for (std::int64_t i = 0; i <= reach; ++i) {
      const Offset set = table + font.U16(table + 10 + 2 * static_cast<Offset>(i));
      if (!gpos.Holds(set, 2)) return false;
      // An index at or past the pair set count needs only its set's 2-byte count, checked above;
      // the 4-byte pair records matter only below it.
      if (i < pairSets && !gpos.Holds(set + 2, Offset{4} * font.U16(set))) return false;
    }
    return true;
  }
  if (!gpos.Holds(table, 16)) return false;
  // Format 2 needs both class definitions and a matrix of 2-byte values: 10 by 20 classes take 400
  // bytes from offset 16.
  return CheckClassDefinition(font, gpos, table + font.U16(table + 8)) &&
         CheckClassDefinition(font, gpos, table + font.U16(table + 10)) &&
         gpos.Holds(table + 16, Offset{2} * font.U16(table + 12) * font.U16(table + 14));
}

// Follows offsets down three levels, each relative to the structure that holds it: lookup list
// from the table, lookup from the list, subtable from the lookup. A missing table or a version
// other than 1.0 passes, as it is not read.
bool CheckGpos(const FontBytes& font, const Span& gpos, std::string& error) {
  if (gpos.begin == 0) return true;
  const auto bad = [&error]() { return Fail(error, "the 'GPOS' table points past its end"); };
  if (!gpos.Holds(gpos.begin, 10)) return bad();
  if (font.U16(gpos.begin) != 1 || font.U16(gpos.begin + 2) != 0) return true;
  const Offset lookups = gpos.begin + font.U16(gpos.begin + 8);
  if (!gpos.Holds(lookups, 2)) return bad();
  const std::uint32_t lookupCount = font.U16(lookups);
  if (!gpos.Holds(lookups + 2, Offset{2} * lookupCount)) return bad();
  for (std::uint32_t i = 0; i < lookupCount; ++i) {
    const Offset lookup = lookups + font.U16(lookups + 2 + Offset{2} * i);
    if (!gpos.Holds(lookup, 6)) return bad();
    // Only lookup type 2, pair adjustment, is read for kerning.
    if (font.U16(lookup) != 2) continue;
    const std::uint32_t subtables = font.U16(lookup + 4);
    if (!gpos.Holds(lookup + 6, Offset{2} * subtables)) return bad();
    for (std::uint32_t s = 0; s < subtables; ++s) {
      if (!CheckPairAdjustment(font, gpos, lookup + font.U16(lookup + 6 + Offset{2} * s))) return bad();
    }
  }
  return true;
}

// Checks one glyph and recurses into its components. `points` is shared by the whole recursion, so
// the limit applies to the assembled glyph and not to each part. The layout must come from
// CheckTrueType on the same bytes, since the 'loca' reads here rely on its size check.
bool CheckOutline(const FontBytes& font, const TrueTypeLayout& layout, int glyph, int depth, int& points,
                  std::string& error) {
  const std::string name = "glyph " + std::to_string(glyph);
  if (glyph < 0 || glyph >= layout.glyphCount) return Fail(error, name + " is outside the font");
  const Offset entry = layout.loca + static_cast<Offset>(glyph) * (layout.longOffsets ? 4 : 2);
  // Short entries store half the offset: 150 means byte 300. The next entry marks where the glyph
  // ends.
  const Offset begin = layout.longOffsets ? font.U32(entry) : Offset{2} * font.U16(entry);
  const Offset end = layout.longOffsets ? font.U32(entry + 4) : Offset{2} * font.U16(entry + 2);
  // Equal offsets mean a glyph without an outline, such as a space.
  if (begin == end) return true;
  if (begin > end || end > layout.glyfLength) return Fail(error, name + " lies outside the 'glyf' table");
  const Span outline{layout.glyf + begin, layout.glyf + end};
  const auto cut = [&]() { return Fail(error, name + " runs past its end"); };
  if (!outline.Holds(outline.begin, 10)) return cut();
  const std::int32_t contours = font.S16(outline.begin);
  if (contours > 0) {
    const Offset ends = outline.begin + 10;
    // The extra 2 bytes hold the instruction length, read further down.
    if (!outline.Holds(ends, Offset{2} * static_cast<Offset>(contours) + 2)) return cut();
    for (std::int32_t c = 1; c < contours; ++c) {
      // Strictly rising end points make the last one the largest, so it gives the point count, and
      // they keep every contour's first point within `flags`.
      if (font.U16(ends + 2 * c) <= font.U16(ends + 2 * (c - 1))) {
        return Fail(error, name + " has contours out of order");
      }
    }
    // End points are indices: contours ending at 3 and 7 make 8 points.
    const int count = static_cast<int>(font.U16(ends + 2 * static_cast<Offset>(contours) - 2)) + 1;
    points += count;
    if (points > kMaxGlyphPoints) return Fail(error, name + " has too many points");
    // Steps over the end points, the instruction length and the instructions to the flags. With 2
    // contours and 30 instruction bytes that is 4 + 2 + 30 = 36 bytes past `ends`.
    Offset at = ends + 2 * static_cast<Offset>(contours) + 2 + font.U16(ends + 2 * static_cast<Offset>(contours));
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(count));
    std::uint32_t repeat = 0;
    std::uint8_t flag = 0;
    Offset coordinates = 0;
    for (std::uint8_t& f : flags) {
      if (repeat == 0) {
        if (!outline.Holds(at, 1)) return cut();
        flag = static_cast<std::uint8_t>(font.U8(at++));
        // Bit 8 says that a repeat count follows: flag 9 then 3 covers four points with two bytes.
        if (flag & 8) {
          if (!outline.Holds(at, 1)) return cut();
          repeat = font.U8(at++);
        }
      } else {
        --repeat;
      }
      f = flag;
      // Bytes for x here and y below: one if short, none if unchanged, else two. Flag 1 costs 4
      // bytes, flag 51 costs 1.
      coordinates += (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
      coordinates += (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
    }
    if (!outline.Holds(at, coordinates)) return cut();
    // stb_truetype looks one point ahead of a contour that starts off the curve.
    for (std::int32_t c = 0; c < contours; ++c) {
      const int first = c == 0 ? 0 : static_cast<int>(font.U16(ends + 2 * (c - 1))) + 1;
      if (!(flags[static_cast<std::size_t>(first)] & 1) && first + 1 >= count) {
        return Fail(error, name + " ends on a lone off-curve point");
      }
    }
    return true;
  }
  // No contours and no components, so nothing after the header is read.
  if (contours == 0) return true;
  if (depth >= kMaxComponentDepth) return Fail(error, name + " nests its components too deeply");
  Offset at = outline.begin + 10;
  for (bool more = true; more;) {
    if (!outline.Holds(at, 4)) return cut();
    const std::uint32_t flags = font.U16(at);
    const int component = static_cast<int>(font.U16(at + 2));
    // Without bit 2 the arguments are point numbers instead of offsets.
    if (!(flags & 2)) return Fail(error, name + " places a component by matching points, which is not read");
    // Offsets take 2 or 4 bytes, followed by one scale, two scales or a full matrix. Flags 67 (1,
    // 2 and 64) give 4 + 4 = 8 bytes.
    const Offset size = ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0);
    at += 4;
    if (!outline.Holds(at, size)) return cut();
    at += size;
    // Each component costs a point even if it is empty, which bounds the work when glyphs nest
    // many components that draw nothing.
    if (++points > kMaxGlyphPoints) return Fail(error, name + " has too many points");
    // stb_truetype skips components outside the font.
    if (component < layout.glyphCount && !CheckOutline(font, layout, component, depth + 1, points, error)) {
      return false;
    }
    more = (flags & 32) != 0;
  }
  return true;
}

}  // namespace

// Fills `error` and returns nullopt at the first failure. Outlines are not looked at here, so a
// font that passes can still have glyphs that CheckTrueTypeGlyph refuses.
std::optional<TrueTypeLayout> CheckTrueType(std::span<const unsigned char> bytes, std::string& error) {
  const FontBytes font(bytes);
  if (font.size() < 12) {
    error = "not a TrueType font";
    return std::nullopt;
  }
  const std::uint32_t version = font.U32(0);
  if (version == 0x4F54544F) {  // "OTTO"
    error = "the font has CFF outlines; only TrueType outlines are read";
    return std::nullopt;
  }
  if (version != 0x00010000 && version != 0x74727565) {  // "true"
    error = "not a TrueType font";
    return std::nullopt;
  }
  Tables tables;
  if (!ReadTables(font, tables, error)) return std::nullopt;
  const auto bad = [&error](const std::string& what) {
    error = what;
    return std::nullopt;
  };
  if (!tables.head.Holds(tables.head.begin, 54)) return bad("the 'head' table is too short");
  const std::uint32_t unitsPerEm = font.U16(tables.head.begin + 18);
  if (unitsPerEm < 16 || unitsPerEm > 16384) {
    return bad("the font's units per em (" + std::to_string(unitsPerEm) + ") are not from 16 to 16384");
  }
  const std::uint32_t locaFormat = font.U16(tables.head.begin + 50);
  if (locaFormat > 1) return bad("the glyph location format " + std::to_string(locaFormat) + " is unknown");
  if (!tables.maxp.Holds(tables.maxp.begin, 6)) return bad("the 'maxp' table is too short");
  const std::uint32_t glyphs = font.U16(tables.maxp.begin + 4);
  if (glyphs == 0) return bad("the font has no glyphs");
  if (!tables.hhea.Holds(tables.hhea.begin, 36)) return bad("the 'hhea' table is too short");
  const std::uint32_t metrics = font.U16(tables.hhea.begin + 34);
  // The first `metrics` glyphs take 4 bytes each and the rest 2: 100 glyphs with 80 metrics need
  // 320 + 40 = 360 bytes.
  const Offset metricsSize = Offset{4} * metrics + (glyphs > metrics ? Offset{2} * (glyphs - metrics) : 0);
  if (metrics == 0 || !tables.hmtx.Holds(tables.hmtx.begin, metricsSize)) {
    return bad("the 'hmtx' table does not hold the metrics of every glyph");
  }
  // One entry more than there are glyphs, because CheckOutline reads the following entry as a
  // glyph's end.
  if (!tables.loca.Holds(tables.loca.begin, Offset{glyphs + 1} * (locaFormat == 1 ? 4 : 2))) {
    return bad("the 'loca' table does not place every glyph");
  }
  if (!CheckCharacterMap(font, tables.cmap, error) || !CheckKern(font, tables.kern, error) ||
      !CheckGpos(font, tables.gpos, error)) {
    return std::nullopt;
  }
  TrueTypeLayout layout;
  // `glyf` and `loca` count from the start of the file, while the offsets stored in 'loca' count
  // from `glyf`.
  layout.glyf = tables.glyf.begin;
  layout.glyfLength = tables.glyf.end - tables.glyf.begin;
  layout.loca = tables.loca.begin;
  layout.longOffsets = locaFormat == 1;
  layout.glyphCount = static_cast<int>(glyphs);
  return layout;
}

bool CheckTrueTypeGlyph(std::span<const unsigned char> bytes, const TrueTypeLayout& layout, int glyph,
                        std::string& error) {
  // Starts from zero for each call, so the point limit is per requested glyph.
  int points = 0;
  return CheckOutline(FontBytes(bytes), layout, glyph, 0, points, error);
}

}  // namespace engine
