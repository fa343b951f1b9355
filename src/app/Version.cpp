// Keeps the app library non-empty while its parts are written.
namespace sky {
const char* SkyhopVersion() { return "0.1.0"; }
}  // namespace sky
