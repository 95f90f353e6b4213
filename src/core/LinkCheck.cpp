// The empty program of the core's link checks (see CMakeLists.txt): the library
// under check is linked whole around it, so it links only when every symbol
// the library uses comes from the libraries it declares.
int main() {
    return 0;
}
