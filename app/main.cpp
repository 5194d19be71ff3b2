// Entry point; the command line and the run modes live in app/ beside it.
int main() { return 0; }
