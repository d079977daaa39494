// The stamp itself, linked into every runner and into nothing else. No code
// reads it: it is there for the packer to find in the image. Declared extern
// so that the compiler keeps it although nothing refers to it.
namespace corvane {

extern const char kRunnerStamp[];
const char kRunnerStamp[] = "CORVANE-RUNNER " CORVANE_RUNNER_SYSTEM " " CORVANE_VERSION;

}  // namespace corvane
