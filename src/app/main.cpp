#include <cstdio>
int main() { std::puts("throng " THRONG_VERSION); return 0; }
