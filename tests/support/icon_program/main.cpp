// A program that does nothing: the tests read its icon groups only, and never run it.
int main() { return 0; }
