/*
 * Turns Python texts into the C strings the library reads. TextFrom points at a str's or bytes'
 * own buffer, or at a new bytes object in `*keep` that the caller must hold while the text is
 * used. PackFixedWidth lays out the items of a numpy 'S' or 'U' array one after another in `out`.
 * Each item is NUL-ended, `pointers[i]` gives where item i starts, and numpy's trailing NUL
 * padding is dropped.
 */
#include "texts.h"

#include <cstring>

namespace dtlpy {

bool TextFrom(PyObject* object, const char** data, PyObject** keep) {
  Py_ssize_t size;
  const char* text;
  if (PyUnicode_Check(object)) {
    // A compact ASCII str stores exactly its UTF-8 bytes, so it is read without encoding.
    if (PyUnicode_IS_COMPACT_ASCII(object)) {
      text = static_cast<const char*>(PyUnicode_DATA(object));
      size = PyUnicode_GET_LENGTH(object);
    } else {
      text = PyUnicode_AsUTF8AndSize(object, &size);
      if (text == nullptr) {
        // Only an encode error, from a lone surrogate, is retried. The surrogateescape retry turns
        // U+DC80..U+DCFF back into single bytes, and any other surrogate fails there.
        if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) return false;
        PyErr_Clear();
        *keep = PyUnicode_AsEncodedString(object, "utf-8", "surrogateescape");
        if (*keep == nullptr) return false;
        text = PyBytes_AS_STRING(*keep);
        size = PyBytes_GET_SIZE(*keep);
      }
    }
  } else if (PyBytes_Check(object)) {
    text = PyBytes_AS_STRING(object);
    size = PyBytes_GET_SIZE(object);
  } else {
    PyErr_Format(PyExc_TypeError, "a text must be str or bytes, not %.100s",
                 Py_TYPE(object)->tp_name);
    return false;
  }
  // An inner NUL would make the library read a shorter text: "12\0:00" has size 6 but strlen 2.
  // Because `*keep` is cleared here, it must be null or owned on entry.
  if (std::strlen(text) != static_cast<size_t>(size)) {
    PyErr_SetString(PyExc_ValueError, "embedded null character");
    Py_CLEAR(*keep);
    return false;
  }
  *data = text;
  return true;
}

bool PackFixedWidth(const char* data, Py_ssize_t count, Py_ssize_t width, bool wide,
                    bool swapped, char* out, const char** pointers, Py_ssize_t* bad) {
  for (Py_ssize_t i = 0; i < count; ++i) {
    pointers[i] = out;
    Py_ssize_t end = width;
    if (wide) {
      // A wide item is `width` code points of four bytes each, byte-swapped when the array's order
      // differs from the machine's.
      const char* item = data + i * width * 4;
      auto code_at = [&](Py_ssize_t k) {
        uint32_t code;
        std::memcpy(&code, item + k * 4, sizeof code);
        return swapped ? __builtin_bswap32(code) : code;
      };
      while (end > 0 && code_at(end - 1) == 0) --end;  // numpy pads with NULs
      if (!swapped) {
        // Most texts are ASCII: narrowed in one pass the compiler vectorises,
        // then checked for a NUL (the smallest code) and for a code beyond ASCII
        // (the bits of all of them), which the loop below writes as UTF-8.
        uint32_t smallest = UINT32_MAX;
        uint32_t bits = 0;
        for (Py_ssize_t k = 0; k < end; ++k) {
          uint32_t code;
          std::memcpy(&code, item + k * 4, sizeof code);
          smallest = code < smallest ? code : smallest;
          bits |= code;
          out[k] = static_cast<char>(code);
        }
        // For "ab", bits is 0x63 and smallest is 0x61, so the narrowed copy stands. Otherwise
        // `out` has not moved, and the loop below overwrites the same bytes.
        if (bits < 0x80 && (end == 0 || smallest != 0)) {
          out += end;
          *out++ = '\0';
          continue;
        }
      }
      // Each code becomes one to four UTF-8 bytes. U+00E9 gives 0xC0|3 = C3 and 0x80|0x29 = A9,
      // and an escape such as U+DCFF gives back the single byte FF.
      for (Py_ssize_t k = 0; k < end; ++k) {
        uint32_t code = code_at(k);
        if (code < 0x80) {
          // Trailing NULs were already stripped, so a NUL here lies inside the text.
          if (code == 0) {
            *bad = i;
            return false;
          }
          *out++ = static_cast<char>(code);
        } else if (code < 0x800) {
          *out++ = static_cast<char>(0xC0 | (code >> 6));
          *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code >= 0xDC80 && code <= 0xDCFF) {
          *out++ = static_cast<char>(code - 0xDC00);  // surrogate escape
        } else if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
          *bad = i;
          return false;
        } else if (code < 0x10000) {
          *out++ = static_cast<char>(0xE0 | (code >> 12));
          *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
          *out++ = static_cast<char>(0xF0 | (code >> 18));
          *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
          *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
      }
    } else {
      const char* item = data + i * width;
      while (end > 0 && item[end - 1] == '\0') --end;
      if (std::memchr(item, '\0', static_cast<size_t>(end)) != nullptr) {
        *bad = i;
        return false;
      }
      std::memcpy(out, item, static_cast<size_t>(end));
      out += end;
    }
    *out++ = '\0';
  }
  return true;
}

}  // namespace dtlpy
