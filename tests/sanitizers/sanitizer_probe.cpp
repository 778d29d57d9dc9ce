// Does on purpose what the sanitizer build must catch, so a test can see that
// it is caught: "leak" loses a block, "cast" converts a double too big for an
// int (GCC's UBSan checks that only with float-cast-overflow).
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "leak") == 0) {
        void* volatile lost = std::malloc(64);
        lost = nullptr;
        return lost == nullptr ? 0 : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "cast") == 0) {
        volatile double huge = 1e300;
        volatile int n = static_cast<int>(huge);
        return n == 0 ? 0 : 1;
    }
    return 2;
}
