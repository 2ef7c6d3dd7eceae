// Prints where each number given was issued: the columns of movaro --format=tsv, and the carrier.
// Run: java -cp /usr/share/java/jna.jar Find.java NUMBER...
import com.sun.jna.*;
import java.util.Map;
import java.util.stream.*;

public class Find {
  @Structure.FieldOrder({"prefix", "area_code", "province", "city", "card_type", "carrier"})
  public static class Answer extends Structure {
    public byte[] prefix = new byte[8], area_code = new byte[8], province = new byte[32],
        city = new byte[32], card_type = new byte[64], carrier = new byte[16];
  }

  interface MovaroUtf8 extends Library { // "MovaroUtf8" on Windows
    MovaroUtf8 LIBRARY = Native.load("movaro-utf8", MovaroUtf8.class,
        Map.of(Library.OPTION_STRING_ENCODING, "UTF-8"));
    int movaro_find(String number, Answer answer);
  }

  public static void main(String[] args) {
    for (String number : args) {
      Answer a = new Answer();
      if (MovaroUtf8.LIBRARY.movaro_find(number, a) < 0) System.err.println("find: unusable number: " + number);
      Stream<byte[]> fields = Stream.of(a.prefix, a.area_code, a.province, a.city, a.card_type, a.carrier);
      System.out.println(number + "\t" + fields.map(f -> Native.toString(f, "UTF-8")).collect(Collectors.joining("\t")));
    }
  }
}
