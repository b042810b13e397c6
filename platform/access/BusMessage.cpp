/*
 * Each step runs only while the status is not negative, then stores the library's result there, so
 * calls can be chained and the first error survives to the end. The reader leaves its output
 * arguments untouched once a step has failed.
 */
#include "BusMessage.h"

namespace atspi {

MessageWriter& MessageWriter::Basic(char type, const void* p) {
  if (Ok()) status_ = lib_.append_basic(m_, type, p);
  return *this;
}

MessageWriter& MessageWriter::Ref(const ObjectRef& r) {
  return Open('r', "so").String(r.bus).Path(r.path).Close();
}

MessageWriter& MessageWriter::Open(char type, const char* contents) {
  if (Ok()) status_ = lib_.open_container(m_, type, contents);
  return *this;
}

MessageWriter& MessageWriter::Close() {
  if (Ok()) status_ = lib_.close_container(m_);
  return *this;
}

MessageReader& MessageReader::Basic(char type, void* p) {
  if (Ok()) {
    const int r = lib_.read_basic(m_, type, p);
    // Nothing left where a value was wanted is as wrong as a value of the wrong type.
    status_ = r == 0 ? -1 : r;
  }
  return *this;
}

MessageReader& MessageReader::String(std::string& s) {
  const char* text = nullptr;
  // sd-bus lends a pointer into the message; the copy lets the text outlive it.
  Basic('s', &text);
  if (Ok() && text) s = text;
  return *this;
}

MessageReader& MessageReader::Path(std::string& p) {
  const char* text = nullptr;
  Basic('o', &text);
  if (Ok() && text) p = text;
  return *this;
}

MessageReader& MessageReader::Bool(bool& b) {
  // sd-bus writes a D-Bus boolean as an int, so a bool's address would be overrun.
  int v = 0;
  Basic('b', &v);
  if (Ok()) b = v != 0;
  return *this;
}

bool MessageReader::Enter(char type, const char* contents) {
  if (!Ok()) return false;
  const int r = lib_.enter_container(m_, type, contents);
  if (r < 0) status_ = r;
  // Zero, nothing left to enter, keeps Ok() true, so a while loop over an array ends cleanly and
  // the caller can still Exit the array.
  return r > 0;
}

MessageReader& MessageReader::Exit() {
  if (Ok()) status_ = lib_.exit_container(m_);
  return *this;
}

MessageReader& MessageReader::Skip(const char* types) {
  if (Ok()) status_ = lib_.skip(m_, types);
  return *this;
}

char MessageReader::Peek(const char** contents) {
  if (!Ok()) return 0;
  char type = 0;
  const int r = lib_.peek_type(m_, &type, contents);
  if (r < 0) status_ = r;
  return r > 0 ? type : 0;
}

}  // namespace atspi
