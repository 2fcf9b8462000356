<?xml version='1.0' encoding="UTF-8" ?>
<wfs:FeatureCollection
   xmlns:ms="http://mapserver.gis.umn.edu/mapserver"
   xmlns:gml="http://www.opengis.net/gml/3.2"
   xmlns:wfs="http://www.opengis.net/wfs/2.0"
   xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
   xsi:schemaLocation="http://mapserver.gis.umn.edu/mapserver http://127.0.0.1:24758/cgi-bin/mapserv?SERVICE=WFS&amp;VERSION=2.0.0&amp;REQUEST=DescribeFeatureType&amp;TYPENAME=points&amp;OUTPUTFORMAT=application%2Fgml%2Bxml%3B%20version%3D3.2 http://www.opengis.net/wfs/2.0 http://schemas.opengis.net/wfs/2.0/wfs.xsd http://www.opengis.net/gml/3.2 http://schemas.opengis.net/gml/3.2.1/gml.xsd"
   timeStamp="2026-12-15T00:36:24" numberMatched="unknown" numberReturned="3">
      <wfs:boundedBy>
      	<gml:Envelope srsName="urn:ogc:def:crs:EPSG::25832">
      		<gml:lowerCorner>500100.000000 5600100.000000</gml:lowerCorner>
      		<gml:upperCorner>500900.000000 5600800.000000</gml:upperCorner>
      	</gml:Envelope>
      </wfs:boundedBy>
    <wfs:member>
      <ms:points gml:id="points.1">
        <gml:boundedBy>
        	<gml:Envelope srsName="urn:ogc:def:crs:EPSG::25832">
        		<gml:lowerCorner>500100.000000 5600100.000000</gml:lowerCorner>
        		<gml:upperCorner>500100.000000 5600100.000000</gml:upperCorner>
        	</gml:Envelope>
        </gml:boundedBy>
        <ms:msGeometry>
          <gml:Point gml:id="points.1.1" srsName="urn:ogc:def:crs:EPSG::25832">
            <gml:pos>500100.000000 5600100.000000</gml:pos>
          </gml:Point>
        </ms:msGeometry>
        <ms:id>1</ms:id>
        <ms:name>P1</ms:name>
        <ms:code>Grenzstein</ms:code>
        <ms:height>101.25</ms:height>
        <ms:measured gml:id="points.1.measured"><gml:timePosition>2024-03-01</gml:timePosition></ms:measured>
      </ms:points>
    </wfs:member>
    <wfs:member>
      <ms:points gml:id="points.2">
        <gml:boundedBy>
        	<gml:Envelope srsName="urn:ogc:def:crs:EPSG::25832">
        		<gml:lowerCorner>500500.000000 5600500.000000</gml:lowerCorner>
        		<gml:upperCorner>500500.000000 5600500.000000</gml:upperCorner>
        	</gml:Envelope>
        </gml:boundedBy>
        <ms:msGeometry>
          <gml:Point gml:id="points.2.1" srsName="urn:ogc:def:crs:EPSG::25832">
            <gml:pos>500500.000000 5600500.000000</gml:pos>
          </gml:Point>
        </ms:msGeometry>
        <ms:id>2</ms:id>
        <ms:name>P2</ms:name>
        <ms:code>Höhenpunkt</ms:code>
        <ms:height>102.5</ms:height>
        <ms:measured gml:id="points.2.measured"><gml:timePosition>2024-03-02</gml:timePosition></ms:measured>
      </ms:points>
    </wfs:member>
    <wfs:member>
      <ms:points gml:id="points.3">
        <gml:boundedBy>
        	<gml:Envelope srsName="urn:ogc:def:crs:EPSG::25832">
        		<gml:lowerCorner>500900.000000 5600800.000000</gml:lowerCorner>
        		<gml:upperCorner>500900.000000 5600800.000000</gml:upperCorner>
        	</gml:Envelope>
        </gml:boundedBy>
        <ms:msGeometry>
          <gml:Point gml:id="points.3.1" srsName="urn:ogc:def:crs:EPSG::25832">
            <gml:pos>500900.000000 5600800.000000</gml:pos>
          </gml:Point>
        </ms:msGeometry>
        <ms:id>3</ms:id>
        <ms:name>P3</ms:name>
        <ms:code>Baum</ms:code>
        <ms:height></ms:height>
        <ms:measured></ms:measured>
      </ms:points>
    </wfs:member>
</wfs:FeatureCollection>

