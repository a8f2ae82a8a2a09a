#pragma once

#include <string_view>

namespace MoreApp {

/// Whether `name` is an app package name: two or more '.'-separated segments, each a letter
/// followed by letters, digits or '_', 255 characters at most. Anything else (blanks, '&', '?',
/// '/', ':') could change the store link the name is put into.
bool IsValidPackageName(std::string_view name);

/// The store page of the app `packageName` (INativeMessageBridge::ShowAppPage); a name that is
/// not a package name is refused with a log line and nothing opens. Returns whether it was asked.
bool ShowStorePage(std::string_view packageName);
/// The store page of another of the maker's apps (INativeMessageBridge::MoreApp), checked the same way.
bool ShowMoreAppPage(std::string_view packageName);
/// Whether `url` is an http or https link that the platform's safe opener would open (no blanks
/// or control characters, a host, no user part). False without the Application service.
bool IsWebLink(std::string_view url);

/// A link sent by the service (event link, store link) through the platform's safe opener: only
/// http, https and the store's scheme. False (logged) when refused or without the Application service.
bool OpenServiceLink(std::string_view url);

}  // namespace MoreApp
