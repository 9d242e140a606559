// A module that carries the Orvane type library, for the benchmarks to load.
extern "C" __attribute__((visibility("default"))) const void* BenchModuleAddress() {
    static const int inside = 0;
    return &inside;
}
