// SPDX-License-Identifier: MIT

#include "files/dictionary_format.h"

#include <cstdint>
#include <cstring>

namespace qwell {

namespace {

// Walks the bytes of a file; every read is bounds-checked.
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const char> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return at_; }
  // Compares with what is left instead of adding n to at_, so no sum can overflow. byte(),
  // word16() and take() do not ask it themselves: checkDictionaryFile asks first, and
  // applyDictionaryFile relies on bytes already checked.
  bool has(std::size_t n) const { return bytes_.size() - at_ >= n; }
  unsigned byte() { return std::uint8_t(bytes_[at_++]); }
  // Leaves the byte in place, because a link count belongs to the table bytes that
  // applyDictionaryFile takes next.
  int peekByte() const { return std::uint8_t(bytes_[at_]); }
  // The high byte is read in its own statement: within one expression the order of the two reads
  // would be open. Bytes 01 2C give 300.
  unsigned word16() {
    unsigned high = byte();
    return high << 8 | byte();
  }
  std::span<const char> take(std::size_t n) {
    auto piece = bytes_.subspan(at_, n);
    at_ += n;
    return piece;
  }

 private:
  std::span<const char> bytes_;
  std::size_t at_ = 0;
};

// The offset is where the cursor stands: after a field that was read and found bad, before one
// that is cut short. A word count that is too large is refused at 10, a missing one at 8.
FileCheck refuse(Refusal refusal, const ByteCursor& cursor) {
  return {refusal, cursor.offset()};
}

// The link table part of a record: count, total and the entries.
std::optional<Refusal> checkLinks(ByteCursor& cursor, unsigned wordCount) {
  if (!cursor.has(3)) return Refusal::EndsEarly;
  unsigned links = cursor.byte();
  unsigned total = cursor.word16();
  if (links > unsigned(MAX_LINKS)) return Refusal::TooManyLinks;
  // One test covers all the entries, so the loop reads without asking. Two links need 6 more
  // bytes.
  if (!cursor.has(3 * std::size_t(links))) return Refusal::EndsEarly;
  // At most 200 counts of up to 255 make 51000, which fits the 16-bit total, so the comparison
  // below is exact.
  unsigned sum = 0;
  for (unsigned j = 0; j < links; ++j) {
    unsigned successor = cursor.word16();
    unsigned count = cursor.byte();
    if (successor > wordCount) return Refusal::SuccessorOutOfRange;
    if (count == 0) return Refusal::ZeroCount;
    sum += count;
  }
  if (sum != total) return Refusal::WrongTotal;
  return std::nullopt;
}

}  // namespace

// The limits are written out in these sentences, so a change to MAX_WORD_INDEX, MAX_WORD_LENGTH or
// MAX_LINKS must be made here too.
std::string_view describe(Refusal refusal) {
  switch (refusal) {
    case Refusal::EndsEarly:
      return "the file ends inside a field";
    case Refusal::WrongMagic:
      return "the file does not start with QDICT1.0";
    case Refusal::TooManyWords:
      return "the word count is above 1500";
    case Refusal::TextTooLong:
      return "a text is longer than 50 characters";
    case Refusal::TextHoldsNul:
      return "a text holds a NUL character";
    case Refusal::TooManyLinks:
      return "a word has more than 200 links";
    case Refusal::SuccessorOutOfRange:
      return "a link leads beyond the word count";
    case Refusal::ZeroCount:
      return "a link has the count 0";
    case Refusal::WrongTotal:
      return "a total is not the sum of its counts";
  }
  return "unknown";
}

FileCheck checkDictionaryFile(std::span<const char> bytes) {
  ByteCursor cursor(bytes);
  if (!cursor.has(DICTIONARY_MAGIC.size())) return refuse(Refusal::EndsEarly, cursor);
  auto magic = cursor.take(DICTIONARY_MAGIC.size());
  if (std::string_view(magic.data(), magic.size()) != DICTIONARY_MAGIC) {
    return {Refusal::WrongMagic, 0};
  }
  if (!cursor.has(2)) return refuse(Refusal::EndsEarly, cursor);
  unsigned wordCount = cursor.word16();
  if (wordCount > unsigned(MAX_WORD_INDEX)) return refuse(Refusal::TooManyWords, cursor);
  // Slot 0 has a record even when the count is 0, so the shortest accepted file has 8 + 2 + 1 + 3
  // = 14 bytes.
  for (unsigned slot = 0; slot <= wordCount; ++slot) {
    if (!cursor.has(1)) return refuse(Refusal::EndsEarly, cursor);
    unsigned length = cursor.byte();
    if (length > unsigned(MAX_WORD_LENGTH)) return refuse(Refusal::TextTooLong, cursor);
    if (!cursor.has(length)) return refuse(Refusal::EndsEarly, cursor);
    auto text = cursor.take(length);
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
      return refuse(Refusal::TextHoldsNul, cursor);
    }
    // Gets the word count, not the slot, so a link may lead to a record further on.
    if (auto refusal = checkLinks(cursor, wordCount)) return refuse(*refusal, cursor);
  }
  return {std::nullopt, cursor.offset()};
}

void applyDictionaryFile(std::span<const char> bytes, Dictionary& dictionary) {
  ByteCursor cursor(bytes);
  cursor.take(DICTIONARY_MAGIC.size());
  int wordCount = int(cursor.word16());
  dictionary.reset();
  dictionary.setWordCount(wordCount);
  for (int slot = 0; slot <= wordCount; ++slot) {
    auto text = cursor.take(cursor.byte());
    dictionary.setWordText(slot, {text.data(), text.size()});
    // The file holds each table as its used bytes, the link count first.
    dictionary.links(slot).assignUsedBytes(cursor.take(LinkTable::usedSizeFor(cursor.peekByte())));
  }
}

FileCheck readDictionaryFile(std::span<const char> bytes, Dictionary& dictionary) {
  FileCheck check = checkDictionaryFile(bytes);
  if (check.accepted()) applyDictionaryFile(bytes, dictionary);
  return check;
}

void encodeDictionary(const Dictionary& dictionary, std::vector<char>& out) {
  out.clear();
  int wordCount = dictionary.wordCount();
  // Adds up the sizes first so that the second loop fills `out` without growing it; both loops
  // must count the same fields.
  std::size_t size = DICTIONARY_MAGIC.size() + 2;
  for (int slot = 0; slot <= wordCount; ++slot) {
    size += 1 + dictionary.wordText(slot).size() + dictionary.links(slot).usedSize();
  }
  out.reserve(size);
  out.insert(out.end(), DICTIONARY_MAGIC.begin(), DICTIONARY_MAGIC.end());
  out.push_back(char(wordCount >> 8));
  out.push_back(char(wordCount & 0xFF));
  for (int slot = 0; slot <= wordCount; ++slot) {
    std::string_view text = dictionary.wordText(slot);
    out.push_back(char(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    // The table goes out as raw memory, so LinkTable's layout is part of the file format:
    // checkLinks expects the count byte, then the total and the successors with the high byte
    // first.
    auto used = dictionary.links(slot).usedBytes();
    const char* links = reinterpret_cast<const char*>(used.data());
    out.insert(out.end(), links, links + used.size());
  }
}

std::vector<char> encodeDictionary(const Dictionary& dictionary) {
  std::vector<char> out;
  encodeDictionary(dictionary, out);
  return out;
}

}  // namespace qwell
