#pragma once
// Who the game is to the services: the package identifier the ad and analytics wrappers test
// against, and the display name that titles the reminders.
namespace sky::ApplicationInfo {

inline constexpr const char* kPackageIdentifier = "com.skyhop.islands";
// Builds with this identifier are test builds: no ad is initialised and no own analytics
// check is started in them.
inline constexpr const char* kTestingPackageIdentifier = "com.testing.mygame";
inline constexpr const char* kDisplayName = "Skyhop";

}  // namespace sky::ApplicationInfo
