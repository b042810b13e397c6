// The locale calls. The process has one thread, so the thread's locale is one value here.
#include "Locale.h"

#include <climits>
#include <cstring>

#include "LocalePosix.h"

namespace sys {
namespace {

LCID g_threadLocale = LOCALE_CUSTOM_DEFAULT;
std::optional<LocaleItems> g_userOverride;

// The concrete locale an identifier stands for; nullopt for one this system does not know.
std::optional<LCID> Resolve(LCID locale) {
  switch (locale) {
    case LOCALE_NEUTRAL:
    case LOCALE_USER_DEFAULT:
    case LOCALE_CUSTOM_DEFAULT:
      return LOCALE_CUSTOM_DEFAULT;
    case LOCALE_SYSTEM_DEFAULT:
    case LOCALE_INVARIANT:
      return LOCALE_INVARIANT;
    default:
      return std::nullopt;
  }
}

LocaleItems ItemsOf(LCID resolved) {
  if (resolved == LOCALE_INVARIANT) return DeriveTimeItems(CLocaleTimeData());
  return g_userOverride ? *g_userOverride : ReadUserTimeItems();
}

const std::optional<std::string>* Item(const LocaleItems& items, LCTYPE type) {
  switch (type) {
    case LOCALE_STIME:
      return &items.timeSeparator;
    case LOCALE_S1159:
      return &items.amDesignator;
    case LOCALE_S2359:
      return &items.pmDesignator;
    case LOCALE_ITLZERO:
      return &items.leadingZero;
    case LOCALE_ITIME:
      return &items.hourClock;
    case LOCALE_ITIMEMARKPOSN:
      return &items.markerPosition;
    default:
      return nullptr;
  }
}

}  // namespace

LCID GetThreadLocale() {
  return g_threadLocale;
}

bool SetThreadLocale(LCID locale) {
  const std::optional<LCID> resolved = Resolve(locale);
  if (!resolved) return false;
  g_threadLocale = *resolved;
  return true;
}

int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size) {
  if (size < 0 || (size > 0 && !data)) return 0;
  const std::optional<LCID> resolved = Resolve(locale);
  if (!resolved) return 0;
  const LocaleItems items = ItemsOf(*resolved);
  const std::optional<std::string>* item = Item(items, type);
  if (!item || !*item) return 0;
  const std::string& text = **item;
  // Locale texts stay far below the int range; a longer one counts as not given.
  if (text.size() >= static_cast<size_t>(INT_MAX)) return 0;
  const int needed = static_cast<int>(text.size()) + 1;
  if (size == 0) return needed;
  if (size < needed) return 0;
  std::memcpy(data, text.c_str(), static_cast<size_t>(needed));
  return needed;
}

void SetUserLocaleForTesting(std::optional<LocaleItems> items) {
  g_userOverride = std::move(items);
}

}  // namespace sys
