// A module for the tests to load: it carries resources and nothing else.
extern "C" __attribute__((visibility("default"))) const void* TestModuleAddress() {
    static const int inside = 0;
    return &inside;
}
