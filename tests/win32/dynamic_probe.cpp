// Linked with the C++ runtime as a DLL: what a program that is not
// self-contained looks like to the import test.
#include <iostream>

int main() { std::cout << "probe\n"; }
