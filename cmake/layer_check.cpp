// The main of the layer checks: it calls nothing, so linking a layer whole is all it tests.
int main()
{
    return 0;
}
