// Linked with every object of the floor (morven_core) and nothing above it: the build
// of this program fails when code in core/ calls into a subsystem or the top, however
// the call is declared (the include check sees only #include lines). Not run by CTest:
// building it is the check.
int main() { return 0; }
