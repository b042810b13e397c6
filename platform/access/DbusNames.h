#pragma once
// The D-Bus and AT-SPI names the bridge speaks: the interfaces it serves and calls, and the
// standard errors it answers with.
namespace atspi {

constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kIntrospectable = "org.freedesktop.DBus.Introspectable";
constexpr const char* kErrorUnknownObject = "org.freedesktop.DBus.Error.UnknownObject";
constexpr const char* kErrorUnknownMethod = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr const char* kErrorInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";

// The accessibility bus's launcher on the session bus, and the registry on the accessibility bus
// (its bus name and its interface are spelled alike).
constexpr const char* kA11yBusName = "org.a11y.Bus";
constexpr const char* kA11yBusPath = "/org/a11y/bus";
constexpr const char* kStatus = "org.a11y.Status";
constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kRegistryPath = "/org/a11y/atspi/registry";
constexpr const char* kSocket = "org.a11y.atspi.Socket";

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kApplication = "org.a11y.atspi.Application";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr const char* kSelection = "org.a11y.atspi.Selection";
constexpr const char* kCache = "org.a11y.atspi.Cache";

}  // namespace atspi
