#pragma once
// The class library's exceptions: each carries the system's own message text and knows its class
// name, which the application's error box shows.
#include <cstdint>
#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message);
  const std::string& Message() const { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  virtual const char* ClassName() const { return "Exception"; }
  const char* what() const noexcept override { return message_.c_str(); }
  // Where the exception was raised, relative to the module's load address.
  std::uintptr_t Address() const { return address_; }

 private:
  std::string message_;
  std::uintptr_t address_ = 0;
};

#define CLASSIC_DECLARE_EXCEPTION(Name, Base)                \
  class Name : public Base {                                 \
   public:                                                   \
    using Base::Base;                                        \
    const char* ClassName() const override { return #Name; } \
  }

// The silent kind: the application does not report it.
CLASSIC_DECLARE_EXCEPTION(EAbort, Exception);
CLASSIC_DECLARE_EXCEPTION(EStreamError, Exception);
CLASSIC_DECLARE_EXCEPTION(EFilerError, EStreamError);
CLASSIC_DECLARE_EXCEPTION(EReadError, EFilerError);
CLASSIC_DECLARE_EXCEPTION(EParserError, Exception);
CLASSIC_DECLARE_EXCEPTION(EResNotFound, Exception);
CLASSIC_DECLARE_EXCEPTION(EOutOfResources, Exception);
CLASSIC_DECLARE_EXCEPTION(EStringListError, Exception);
CLASSIC_DECLARE_EXCEPTION(EInvalidOperation, Exception);
CLASSIC_DECLARE_EXCEPTION(EConvertError, Exception);
CLASSIC_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
